#!/bin/sh
# Ctrl+Z and SIGTSTP give the terminal back to the shell as it was (main
# screen, cursor, line editing, the shell's title) and stop the program
# until `fg`, which takes the terminal again and draws everything anew; the
# "fg" typed meanwhile never reaches the program.  After SIGSTOP, which
# cannot be caught, `fg` draws everything anew as well.
set -u
orbits=$1
. "$(dirname "$0")/terminal_common.inc"

# The program's process is stopped: every thread.
stopped() { ps -o stat= -p "$pid" | grep -q '^T'; }
taken_again() { [ "$(pane_flag alternate_on)" = 1 ]; }

# The shell is given the terminal: the program stopped, the shell's title
# and the main screen back, the shell's terminal modes in force.
expect_given_back() {
  await 10 "the program was not stopped" stopped
  await 10 "the main screen did not come back" main_screen
  wait_for 'Stopped'
  wait_title "$shell_title"
  [ "$(pane_flag cursor_flag)" = 1 ] || fail "cursor still hidden"
  rm -f "$work/stty.txt"
  run "stty -a >'$work/stty.txt'; echo STTY-DONE"
  wait_for '^STTY-DONE$'
  for mode in echo icanon isig icrnl ixon opost; do
    tr ' ;' '\n\n' <"$work/stty.txt" | grep -qx -- "$mode" || fail "terminal mode $mode not back: $(cat "$work/stty.txt")"
  done
  stopped || fail "the program went on while the shell had the terminal"
}

# `fg` (already typed): the terminal taken again and drawn anew, title and all.
expect_taken_again() {
  await 10 "the alternate screen did not come back" taken_again
  wait_title 'orbits - pace: 400 steps/s - F1: help in English'
  await 10 "the shell's text stayed on the program's screen" no_shell_text
}
no_shell_text() { ! shows 'Stopped|STTY-DONE|\$ '; }

fresh_screen
shell_title=$(pane_flag pane_title)
rm -f "$work/pid"
run "sh -c 'echo \$\$ >$work/pid; exec $orbits --frontend=terminal --speed 400'"
wait_for '^ ЧИСЛО ПЛАНЕТ =\?'
pid=$(cat "$work/pid")
wait_title 'orbits - pace: 400 steps/s - F1: help in English'

# 1. Ctrl+Z at a question; the "fg" typed in the shell is no answer.
keys C-z
expect_given_back
run fg
expect_taken_again
wait_for '^ ЧИСЛО ПЛАНЕТ =\?$'
expect_taken_over 1
keys 9 Enter 1 Enter 0 Enter
wait_for '^ +[0-9]+ ДЕНЬ'
wait_days_beyond 100

# 2. SIGTSTP from outside, during the run: the same; the run goes on after.
kill -s TSTP "$pid"
expect_given_back
run fg
expect_taken_again
wait_run_goes_on

# 3. SIGSTOP: the shell takes the terminal as the program left it (raw: a
#    line ends with Ctrl+J) and writes over its screen; SIGCONT from `fg`
#    brings the whole picture back.
kill -s STOP "$pid"
await 10 "the program was not stopped" stopped
# The shell's note of the stop goes where the program left the cursor,
# which may be the last columns of a full-width frame: not looked for.
tm send-keys -t T -l 'fg; echo EXIT=$?'
keys C-j
expect_taken_again
wait_run_goes_on
end_run_restored "$shell_title"

# 4. Started with SIGTSTP ignored (nothing could continue it): Ctrl+Z does
#    nothing; the pace key after it shows that it has been read.
fresh_screen
run "sh -c 'trap \"\" TSTP; echo \$\$ >$work/pid; exec $orbits --frontend=terminal --speed 400'; echo EXIT=\$?"
wait_for '^ ЧИСЛО ПЛАНЕТ =\?'
pid=$(cat "$work/pid")
keys C-z C-F11
wait_title 'orbits - pace: 200 steps/s - F1: help in English'
stopped && fail "stopped although SIGTSTP was ignored"
expect_taken_over 1
keys 9 Enter
wait_for 'НАЖМИТЕ 1 , А ЗАТЕМ ENTER'
keys C-c
expect_restored 0
echo "terminal suspend: ok"
