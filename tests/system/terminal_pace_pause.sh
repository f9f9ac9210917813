#!/bin/sh
# The terminal's own keys and the CSV export: Ctrl+S holds a plot run until
# the next key, which the program never sees; Ctrl+F11 / Ctrl+F12 set the
# pace, shown on the row below the screen (or a while over the screen when
# there is no such row); --speed paces from the start, 500 steps a second
# without it; --csv leaves a complete file after the space bar, Ctrl+C and SIGTERM.
# The runs that are looked at are paced, so that the day counter stays
# readable (below 100 000 days) however fast the machine computes.
set -u
orbits=$1
. "$(dirname "$0")/terminal_common.inc"

# Room for a row below the graphics screen's 30: the status row is the last.
tm resize-window -t T -x 80 -y 32
paused='paused — Ctrl\+Q or any key goes on'

not_shows() { ! shows "$1"; }

start_plot() {
  wait_for '^ ЧИСЛО ПЛАНЕТ =\?'
  keys 9 Enter 1 Enter 0 Enter
  wait_for '^ +[0-9]+ ДЕНЬ'
  expect_taken_over 0
}

# Holds the run: the program stops at its next key poll, and the pane keeps
# the last frame.  Waits until the day counter has stood still for half a
# second (a run going on at its pace changes it every frame).
hold() {
  keys C-s
  wait_row 32 "$paused - F1: help in English"
  await 10 "the day counter did not stand still while held" counter_stands
  held=$(days)
}
counter_stands() {
  before=$(days)
  sleep 0.5
  [ -n "$before" ] && [ "$(days)" = "$before" ]
}

# A complete CSV file: the header, whole rows numbered from 0 to the last
# step, the last one ending in a line feed.  $2: the day counter at the last
# step (empty: not known).  Sets rows to the number of steps (rows after
# step 0).
check_csv() {
  python3 - "$1" "$2" >"$work/rows" <<'PY' || fail "the CSV file $1 is not complete"
import sys
data = open(sys.argv[1]).read()
assert data.endswith("\n"), "the last row is cut off"
lines = data.split("\n")[:-1]
header = lines[0].split(",")
assert header[:3] == ["step", "seconds", "days"] and len(header) == 3 + 8 * 10, header[:5]
rows = [line.split(",") for line in lines[1:]]
assert rows, "no rows"
for number, fields in enumerate(rows, start=0):
    assert len(fields) == len(header), (number, len(fields))
    assert int(fields[0]) == number, (number, fields[0])
    [float(value) for value in fields[1:]]
if sys.argv[2]:
    assert int(float(rows[-1][2])) == int(sys.argv[2]), ("last row's days", rows[-1][2], "shown", sys.argv[2])
print(len(rows) - 1)
PY
  rows=$(cat "$work/rows")
}

# 1. Ctrl+S holds; the space bar, which would end the program, only lets it
#    go on.  Ctrl+F11 / Ctrl+F12 step along the ladder of paces and Ctrl+F10
#    goes back to --speed's; the space bar then ends the
#    run and the CSV file is complete.
fresh_screen
run "'$orbits' --frontend=terminal --speed 400 --csv '$work/a.csv'; echo EXIT=\$?"
start_plot
wait_row 32 'pace: 400 steps/s - F1: help in English'
hold
keys Space
wait_row 32 'pace: 400 steps/s - F1: help in English'
wait_days_beyond "$held"
expect_taken_over 0
keys C-q  # not held: nothing
keys C-F11
wait_row 32 'pace: 200 steps/s - F1: help in English'
keys C-F11
wait_row 32 'pace: 100 steps/s - F1: help in English'
keys C-F12 C-F12
wait_row 32 'pace: 500 steps/s - F1: help in English'
keys C-F10
wait_row 32 'pace: 400 steps/s - F1: help in English'
hold
keys C-q
wait_row 32 'pace: 400 steps/s - F1: help in English'
keys Space
expect_restored 0
check_csv "$work/a.csv" ""

# 2. --speed 200: the pace stands below the text screen and the plot, the
#    run keeps to it; Ctrl+C while held stops the program, the CSV complete.
fresh_screen
run "'$orbits' --frontend=terminal --speed 200 --csv '$work/b.csv'; echo EXIT=\$?"
wait_for '^ ЧИСЛО ПЛАНЕТ =\?'
wait_row 32 'pace: 200 steps/s - F1: help in English'
began=$(date +%s.%N)
start_plot
wait_row 32 'pace: 200 steps/s - F1: help in English'
wait_days_beyond 40
hold
ended=$(date +%s.%N)
keys C-c
expect_restored 0
check_csv "$work/b.csv" "$held"
python3 - "$rows" "$began" "$ended" <<'PY' || fail "--speed 200 not kept"
import sys
rows, began, ended = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3])
# No more than 200 steps a second since the run could start; some steps done.
assert 10 <= rows <= 200 * (ended - began) + 5, (rows, ended - began)
PY

# 3. SIGTERM: the program ends in order, the CSV file is complete up to the
#    step shown, the terminal restored, then the process dies by the signal.
fresh_screen
rm -f "$work/pid"
run "sh -c 'echo \$\$ >$work/pid; exec $orbits --frontend=terminal --speed 400 --csv $work/c.csv'"
start_plot
wait_days_beyond 202
hold
kill -s TERM "$(cat "$work/pid")"
wait_main_screen "TERM"
run 'echo EXIT=$?'
expect_restored 143
check_csv "$work/c.csv" "$held"
[ "$rows" -gt 100 ] || fail "only $rows rows before SIGTERM"

# 4. Without --speed the terminal runs at 500 steps a second and says so;
#    Ctrl+F12 comes back exactly the way Ctrl+F11 went down.  In a terminal
#    just the screen's height, with no row for the status, a pace change
#    shows a while on the screen's last row, then goes.
fresh_screen
run "'$orbits' --frontend=terminal; echo EXIT=\$?"
wait_for '^ ЧИСЛО ПЛАНЕТ =\?'
wait_row 32 'pace: 500 steps/s - F1: help in English'
keys C-F11 C-F11 C-F11
wait_row 32 'pace: 50 steps/s - F1: help in English'
keys C-F12 C-F12
wait_row 32 'pace: 200 steps/s - F1: help in English'
tm resize-window -t T -x 80 -y 25
wait_for '^ ЧИСЛО ПЛАНЕТ =\?'
keys C-F12
wait_row 25 ' +pace: 500 steps/s *'
await 10 "the notice of the pace stayed on the screen" not_shows 'pace: 500'
keys C-s
wait_row 25 " +$paused *"
keys C-q
await 10 "the notice of the pause stayed on the screen" not_shows 'Ctrl\+Q'
tm resize-window -t T -x 80 -y 32
keys C-c
expect_restored 0

# 5. The terminal goes away under a run that ignores SIGHUP (nohup): no key
#    can come any more, so the program is stopped as by Ctrl+C and the CSV
#    file completed, instead of a run going on for ever.  (Last: the tmux
#    server goes with the terminal; this tmux fails to open a second one.)
#    --speed unlimited: the status row says so, and the pace keys step from
#    and back to the unlimited pace.
fresh_screen
run "sh -c 'trap \"\" HUP; $orbits --frontend=terminal --speed unlimited --csv $work/d.csv; echo \$? >$work/d.status'"
wait_for '^ ЧИСЛО ПЛАНЕТ =\?'
wait_row 32 'pace: unlimited - F1: help in English'
keys C-F11
wait_row 32 'pace: 100000 steps/s - F1: help in English'
keys C-F12
wait_row 32 'pace: unlimited - F1: help in English'
keys 9 Enter 1 Enter 0 Enter
wait_for 'ДЕНЬ'
tm kill-server
status_written() { [ -s "$work/d.status" ]; }
tries=0
until status_written; do
  tries=$((tries + 1))
  [ "$tries" -lt 100 ] || { echo "FAIL: the program goes on without its terminal"; exit 1; }
  sleep 0.1
done
[ "$(cat "$work/d.status")" = 0 ] || { echo "FAIL: exit status $(cat "$work/d.status") without the terminal"; exit 1; }
check_csv "$work/d.csv" ""
echo "terminal pace and pause: ok"
