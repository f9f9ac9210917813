#!/bin/sh
# Every signal whose default action ends the process gives the terminal back:
# the end signals (a broken pipe, the user, timer and real-time signals) end
# the program in order, its CSV file whole, and the process dies by them;
# the core-dumping ones restore and die at once.
set -u
orbits=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/terminal_common.inc"

run "ulimit -c 0"  # no core files from the core-dumping signals

# Starts a paced plot run of one planet, its rows in $2, and waits for the
# program to hold the terminal at its first question; $1 runs first.
start_run() {
  rm -f "$work/pid"
  fresh_screen
  run "$1 sh -c 'echo \$\$ >$work/pid; exec $orbits --frontend=terminal --speed 500 --csv $2 --force'"
  wait_for '^ ЧИСЛО ПЛАНЕТ =\?'
  [ "$(pane_flag alternate_on)" = 1 ] || fail "not on the alternate screen"
  keys 1 Enter 1 Enter 0 Enter
}

# The shell's status: death by SIG$1, number $2.
expect_death() {
  wait_main_screen "$1"
  run 'echo EXIT=$?'
  expect_restored $((128 + $2))
}

# Name and number (Linux); the core-dumping ones last.
for case in USR1:10 USR2:12 ALRM:14 VTALRM:26 PROF:27 RTMIN:34 XCPU:24 SYS:31 TRAP:5; do
  signal=${case%:*}
  rm -f "$work/rows.csv" "$work/rows.bodies.csv"
  start_run "" "$work/rows.csv"
  wait_for '^ +[0-9]+ ДЕНЬ'
  kill -s "$signal" "$(cat "$work/pid")"
  expect_death "$signal" "${case#*:}"
  case $signal in
    XCPU | SYS | TRAP) ;;
    *) python3 "$here/whole_rows.py" "$work/rows.csv" 1 || fail "SIG$signal: the CSV file is not whole" ;;
  esac
done

# A real broken pipe: the rows go into a pipe whose reader quits.
rm -f "$work/rows"
mkfifo "$work/rows"
start_run "head -c 20000 $work/rows >/dev/null &" "$work/rows"
expect_death PIPE 13
echo "terminal fatal signals: ok"
