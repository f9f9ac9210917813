#!/bin/sh
# A table run in a terminal: the answers typed and corrected with Left,
# Backspace and Esc (and keys the line editor ignores), the summary and a
# report on the screen, then the space bar ends it and the shell works again.
set -u
orbits=$1
. "$(dirname "$0")/terminal_common.inc"

# The answers typed with corrections: 3 planets, the table, no changes.
type_answers() {
  wait_for '^ ЧИСЛО ПЛАНЕТ =\?'
  expect_taken_over 1
  # Row 4 of the screen, centred on the 29 rows above the status row.
  [ "$(pane_flag cursor_x),$(pane_flag cursor_y)" = "17,5" ] || fail "the cursor is not after the prompt"
  keys 5 Left 7 BSpace 3 F1 F12 Up Home
  wait_for '^ ЧИСЛО ПЛАНЕТ =\? 3$'
  keys Enter
  wait_for 'НАЖМИТЕ 1 , А ЗАТЕМ ENTER'
  keys Д BSpace 0 Enter
  wait_for 'ЕСЛИ  ДА  НАЖМИТЕ 1'
  keys 9 4
  wait_for '^\? 94$'
  keys Escape  # alone: taken as Esc after the short timeout
  wait_for '^\?$'
  keys 0 Enter
}

# 1. Ended at step 100 (as the space bar does), the program leaves its text
#    screen standing on the shell's screen: it must equal the headless one.
printf '3\n0\n0\n' | "$orbits" --frontend=headless --steps 100 --screen-dump "$work/headless.screen" >/dev/null ||
  fail "headless run failed"
sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$work/headless.screen" >"$work/expected"
grep -q 'ВРЕМЯ =' "$work/expected" || fail "the headless screen holds no report"

run "clear; '$orbits' --frontend=terminal --steps 100; echo EXIT=\$?"
type_answers
wait_for '^EXIT=0$'
screen | sed -n -e '/^EXIT=/q' -e p >"$work/kept"
diff "$work/expected" "$work/kept" >"$work/diff" || fail "the screen differs from headless: $(cat "$work/diff")"
expect_restored 0

# 2. A run ended by the space bar while the reports scroll (paced: the
#    screen holds the latest reports whatever the machine's speed).
run "clear; '$orbits' --frontend=terminal --speed 2000; echo EXIT=\$?"
type_answers
wait_for '^ ПЛАНЕТА      КООРДИНАТА X  КООРДИНАТА Y   СКОРОСТЬ X    СКОРОСТЬ Y$'
wait_for '^ЗЕМЛЯ  '
screen | grep -q '^МАРС' && fail "a fifth body in a 3-planet run"
expect_taken_over 0
keys Space
expect_restored 0

# 3. Without --speed the dialogue goes at 500 steps a second and the table
#    run at 100, about a table a second; Ctrl+F10 comes back to that.
run "clear; '$orbits' --frontend=terminal; echo EXIT=\$?"
wait_title 'orbits - pace: 500 steps/s - F1: help in English'
type_answers
wait_for '^ЗЕМЛЯ  '
wait_title 'orbits - pace: 100 steps/s - F1: help in English'
keys C-F12
wait_title 'orbits - pace: 200 steps/s - F1: help in English'
keys C-F10
wait_title 'orbits - pace: 100 steps/s - F1: help in English'
keys Space
expect_restored 0
echo "terminal table run: ok"
