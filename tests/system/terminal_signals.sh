#!/bin/sh
# Every way out restores the terminal: Ctrl+C while a line is typed, and
# the signals that end the program during the run.
set -u
orbits=$1
. "$(dirname "$0")/terminal_common.inc"

# Ctrl+C while a line is typed: the program ends at once, without a message;
# the text screen it never left stays on the shell's screen.
run "clear; '$orbits' --frontend=terminal; echo EXIT=\$?"
wait_for '^ ЧИСЛО ПЛАНЕТ =\?'
keys 1 2
wait_for '^ ЧИСЛО ПЛАНЕТ =\? 12$'
keys C-c
expect_restored 0
screen | grep -q '^ ЧИСЛО ПЛАНЕТ =? 12$' || fail "the screen was not kept"
screen | grep -q 'Error' && fail "a message after the stop request"

# A signal during a plot run (paced: the counter stays below 100 000 days):
# restored, then the program dies by the signal.
for signal in TERM HUP INT SEGV ABRT; do
  case $signal in TERM) number=15 ;; HUP) number=1 ;; INT) number=2 ;; SEGV) number=11 ;; ABRT) number=6 ;; esac
  rm -f "$work/pid"
  fresh_screen
  # The shell drops the rest of a command line after SIGINT: ask for the status apart.
  run "sh -c 'echo \$\$ >$work/pid; exec $orbits --frontend=terminal --speed 200'"
  wait_for '^ ЧИСЛО ПЛАНЕТ =\?'
  keys 2 Enter 1 Enter 0 Enter
  wait_for '^ +[0-9]+ ДЕНЬ'
  expect_taken_over 0
  kill -s "$signal" "$(cat "$work/pid")"
  wait_main_screen "$signal"
  run 'echo EXIT=$?'
  expect_restored $((128 + number))
done
echo "terminal signals: ok"
