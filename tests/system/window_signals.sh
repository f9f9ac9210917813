#!/bin/sh
# The window ends in order, as its close button does (status 0, the CSV file
# whole), on a hang-up (the launching terminal closed), SIGQUIT, a broken
# pipe and the user signals, and when another client destroys the window
# (during a run or at the first question; with or without a window manager).
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/window_helpers.inc"
. "$here/file_wait.inc"
start_x

# Every signal at its default action: a background command of a
# non-interactive shell starts with SIGINT and SIGQUIT ignored.
printf '#!/bin/sh\nexec env --default-signal "%s" "$@"\n' "$orbits" > "$work/orbits-defaults"
chmod +x "$work/orbits-defaults"
orbits="$work/orbits-defaults"

# A paced plot run of one planet, its rows in $work/rows.csv; waits until
# they fill more than one 64 KiB buffer, which a cut-off run leaves torn.
start_run() {
  rm -f "$work/rows.csv" "$work/rows.bodies.csv" "$work/rows.physics.csv"
  start_orbits --speed 1000 --csv rows.csv
  # The title tells the pace once the window serves its keys; SDL may have
  # put a new X window under it since it first showed.
  tries=100
  until window=$(xdotool search --name '^orbits - pace' 2>/dev/null | head -1) && [ -n "$window" ]; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "the title never told the pace"
    sleep 0.1
  done
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  for answer in 1 1 0; do
    type_text "$answer"
    press Return
  done
  wait_size "$work/rows.csv" 70000 "$orbits_pid"
}

# Ended as by the close button: status 0, every row written whole.
expect_closed() {
  wait_end 30
  [ "$status" -eq 0 ] || fail "$1: exit status $status, not 0"
  python3 "$here/whole_rows.py" "$work/rows.csv" 100 || fail "$1: the CSV file is not whole"
}

for signal in HUP QUIT PIPE USR1; do
  start_run
  kill -s "$signal" "$orbits_pid"
  expect_closed "SIG$signal"
done

start_run
xdotool windowclose "$window" || fail "cannot destroy the window"
expect_closed "the window destroyed by another client"
grep -q "X Error" "$work/err" && fail "an X error was reported"

# Destroyed at the first question: no run, the same ending.
start_orbits
xdotool windowclose "$window" || fail "cannot destroy the window at the first question"
wait_end 30 "the window destroyed at the first question"
[ "$status" -eq 0 ] || fail "destroyed at the first question: exit status $status, not 0"
grep -q "X Error" "$work/err" && fail "an X error was reported at the first question"
echo "window signals: ok"
