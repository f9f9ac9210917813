#!/bin/sh
# A run that ends with a run-time error in a terminal: the Earth typed onto
# the Sun's place in the parameter editor, so the first step divides by the
# distance 0.  The report stands on standard error once the terminal is
# restored, with its code in plain words below it, and the program exits
# with status 1.
set -u
orbits=$1
. "$(dirname "$0")/terminal_common.inc"

answer() {
  wait_for "$1"
  tm send-keys -t T -l "$2"
  keys Enter
}

edit_earth_onto_sun() {
  answer '^ ЧИСЛО ПЛАНЕТ =\?' 3
  answer 'НАЖМИТЕ 1 , А ЗАТЕМ ENTER$' 0
  answer 'ЗАТЕМ  КЛАВИШУ  ENTER$' 1
  answer 'ВОКРУГСОЛНЦА \?$' 0            # no planet moved
  answer 'ЕСЛИ НЕТ - 0 И КЛАВИШУ ENTER$' 1
  answer '^ НОМЕР ПЛАНЕТЫ \(СОЛНЦА\)=\?' 4
  wait_for '^ЗЕМЛЯ         1.000     147.1       0.0       0.0      30.3$'
  wait_for '^\?$'  # the question below the Earth's values
  expect_taken_over 1
  tm send-keys -t T -l '1,0,0,0,0'
  keys Enter
  answer '^ЗЕМЛЯ         1.000      0.0      0.0      0.0      0.0$' 0
}

# 1. Standard error apart: the report is there and nowhere on the screen.
run "clear; '$orbits' --frontend=terminal 2>'$work/err'; echo EXIT=\$?; cat '$work/err'"
edit_earth_onto_sun
expect_restored 1
# The report, then what its code means in plain words, and nothing else.
sed -n 1p "$work/err" | grep -Eqx 'Error 11  at pgm-ctr: [0-9]+ ?' || fail "standard error holds: $(cat "$work/err")"
sed -n 2p "$work/err" | grep -q '^orbits: Error 11: division by zero: two bodies at one place' ||
  fail "no plain words after the report: $(cat "$work/err")"
[ "$(wc -l <"$work/err")" -eq 2 ] || fail "standard error holds: $(cat "$work/err")"

# 2. Standard error on the terminal: the report stays readable on the shell's
#    screen below the command, the program's own screens gone.
fresh_screen
run "'$orbits' --frontend=terminal; echo EXIT=\$?"
edit_earth_onto_sun
expect_restored 1
screen | grep -Eq '^Error 11  at pgm-ctr: [0-9]+ ?$' || fail "the report is not on the shell's screen"
screen | grep -q 'ПРОВЕРЬТЕ' && fail "the program's screen was left on the shell's screen"
echo "terminal fault: ok"
