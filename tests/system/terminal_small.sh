#!/bin/sh
# A terminal of 80 x 24, the usual size: the text screen's rows 1-24 with the
# cursor on the last of them, the whole plot spread over the 24 rows, the
# pace over the last row; smaller, the request for a larger terminal, and
# keys typed meanwhile never reach the program.  The title tells the pace
# and is put back at the end.
set -u
orbits=$1
. "$(dirname "$0")/terminal_common.inc"

tm resize-window -t T -x 80 -y 24
not_shows() { ! shows "$1"; }
braille=$(printf '\342[\240-\243][\200-\277]')  # U+2800..U+28FF in UTF-8
braille_count() { LC_ALL=C grep -o "$braille" | wc -l; }
# Column $2 (1-based) of row $1 is a braille character.
braille_at() { row "$1" | sed -n "s/^.\{$(($2 - 1))\}\(.\).*/\1/p" | LC_ALL=C grep -q "^$braille\$"; }
too_small() { wait_for "^Please enlarge the terminal to 80 x 24 \\(now $1 x $2\\)\$"; }

fresh_screen
shell_title=$(pane_flag pane_title)

# 1. Questions until the screen has scrolled: the last one stands on row 24
#    with the cursor after it, exactly as the headless screen has it (the
#    hint of F1 over row 24 gone with the first answer).
answers='9 0 1 0 1 4 1,2,3,4,5 1 5 1,2,3,4,5 1'
printf '%s\n' $answers | "$orbits" --frontend=headless --screen-dump "$work/headless.screen" >/dev/null 2>&1
sed -n 1,24p "$work/headless.screen" | sed 's/ *$//' >"$work/expected"
[ "$(sed -n 24p "$work/expected")" = ' НОМЕР ПЛАНЕТЫ (СОЛНЦА)=?' ] || fail "the answers do not end at row 24: $(cat "$work/expected")"
run "'$orbits' --frontend=terminal --speed 400; echo EXIT=\$?"
wait_for '^ ЧИСЛО ПЛАНЕТ =\?'
wait_title 'orbits - pace: 400 steps/s - F1: help in English'
# No status row: the first question tells F1's English on the last row,
# until it is answered.
wait_row 24 ' {30}F1: help in English'
for answer in $answers; do
  tm send-keys -t T -l "$answer"
  keys Enter
done
wait_row 24 ' НОМЕР ПЛАНЕТЫ \(СОЛНЦА\)=\?'
screen >"$work/shown"
diff "$work/expected" "$work/shown" >"$work/diff" || fail "rows 1-24 differ from headless: $(cat "$work/diff")"
expect_taken_over 1
[ "$(pane_flag cursor_x),$(pane_flag cursor_y)" = "26,23" ] || fail "the cursor is not after the question on row 24"

# 2. One row less: the request; the answer typed blind is dropped.  The pace
#    key still works, and once the title tells it the keys before it have
#    been read.
tm resize-window -t T -x 80 -y 23
too_small 80 23
[ "$(screen | grep -c .)" = 1 ] || fail "more than the one-line request"
keys 6 Enter C-F11
wait_title 'orbits - pace: 200 steps/s - F1: help in English'
tm resize-window -t T -x 80 -y 24
wait_row 24 ' НОМЕР ПЛАНЕТЫ \(СОЛНЦА\)=\?'
screen >"$work/shown"
diff "$work/expected" "$work/shown" >"$work/diff" || fail "keys typed blind reached the program: $(cat "$work/diff")"
keys 6 Enter  # seen, they are taken
wait_for 'ЮПИТЕР +318\.100'
keys C-c
expect_restored 0
title_is "$shell_title" || fail "the title '$(pane_flag pane_title)' was not put back ('$shell_title')"

# 3. The plot on 24 rows: the day counter on row 1, the x axis (pixel row
#    239 of 480) across row 12 (on 30 rows it is row 15), the y axis in
#    column 41 down to the last row.
fresh_screen
run "'$orbits' --frontend=terminal --speed 400; echo EXIT=\$?"
wait_for '^ ЧИСЛО ПЛАНЕТ =\?'
keys 9 Enter 1 Enter 0 Enter
wait_for '^ +[0-9]+ ДЕНЬ'
wait_days_beyond 400
[ "$(row 12 | braille_count)" -ge 80 ] || fail "no x axis across row 12"
[ "$(row 15 | braille_count)" -lt 80 ] || fail "an x axis on row 15: the plot is not spread over 24 rows"
for r in $(seq 2 24); do braille_at "$r" 41 || fail "no y axis in column 41 of row $r"; done
[ "$(screen | wc -l)" -le 24 ] || fail "more than 24 rows"

# 4. No row for the status: a pace change shows a while over the last row.
keys C-F11
wait_row 24 ' +pace: 200 steps/s *'
wait_title 'orbits - pace: 200 steps/s - F1: help in English'
await 10 "the notice of the pace stayed on the screen" not_shows 'pace: 200'

# 5. Too narrow during the run: the space bar typed blind does not end it.
tm resize-window -t T -x 79 -y 24
too_small 79 24
keys Space C-F10
wait_title 'orbits - pace: 400 steps/s - F1: help in English'
tm resize-window -t T -x 80 -y 24
wait_run_goes_on
end_run_restored "$shell_title"
echo "terminal small: ok"
