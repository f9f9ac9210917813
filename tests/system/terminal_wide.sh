#!/bin/sh
# A terminal of 200 x 60: the text screen centred above the status row on
# the last row; the plot on 157 x 59 braille cells (59 rows above the last,
# 8/3 as many columns) centred across, the axes where their pixels fall,
# the day counter readable.
set -u
orbits=$1
. "$(dirname "$0")/terminal_common.inc"

tm resize-window -t T -x 200 -y 60

fresh_screen
run "'$orbits' --frontend=terminal --math=exact-reference --speed 200; echo EXIT=\$?"
# Text rows 1-25 on pane rows 18-42 (17 blank rows above, 17 below), from
# column 61: 60 columns each side.
wait_row 21 ' {60} ЧИСЛО ПЛАНЕТ =\?'
expect_taken_over 1
[ "$(pane_flag cursor_x),$(pane_flag cursor_y)" = "77,20" ] || fail "the cursor is not after the prompt"
wait_row 60 ' {60}pace: 200 steps/s - F1: help in English'
[ "$(screen | sed -n '1,17p' | grep -c .)" = 0 ] || fail "something above the centred text screen"
wait_title 'orbits - pace: 200 steps/s - F1: help in English'

keys 9 Enter 1 Enter 0 Enter
# The day counter stands on cell row 2: text row 1's middle pixel row is
# there on 59 rows.
counter2() { row 2 | sed -n 's/^ *\([0-9][0-9]*\) ДЕНЬ.*/\1/p'; }
beyond() { [ "$(counter2)" -gt "$1" ] 2>/dev/null; }
await 20 "the day counter never passed 400 days on row 2" beyond 400
expect_taken_over 0
tm capture-pane -p -t T >"$work/plain"
python3 - "$work/plain" <<'PY' || fail "the plot is not on 157 x 59 cells from column 22 (see above)"
import sys
rows = open(sys.argv[1], encoding="utf-8").read().split("\n")[:60]
rows += [""] * (60 - len(rows))
braille = lambda c: "\u2800" <= c <= "\u28ff"
left, width = 21, 157
for number, text in enumerate(rows[:59], start=1):
    text = text.ljust(200)
    assert text[:left].strip() == "", f"row {number} has cells left of the plot: {text[:left]!r}"
    assert text[left + width:].strip() == "", f"row {number} has cells right of the plot"
# The x axis (pixel row 240) across the cell row holding it: 240 * 59 / 480.
axis = rows[29].ljust(200)[left:left + width]
assert sum(braille(c) for c in axis) == width, f"row 30 is not braille from edge to edge: {axis!r}"
# The y axis (pixel column 320) in cell column 320 * 157 / 640 = 78 of the
# plot, pane column 100, alone on rows away from the orbits.
alone = [n for n, text in enumerate(rows[2:59], start=3)
         if len(text.rstrip()) == left + 79 and braille(text.rstrip()[-1]) and text[:left + 78].strip() == ""]
assert len(alone) >= 3, f"the y axis is not alone in pane column 100 on 3 rows: {alone}"
PY
keys Space
expect_restored 0
echo "terminal wide: ok"
