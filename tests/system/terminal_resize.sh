#!/bin/sh
# A terminal smaller than 80 x 24 shows a one-line request instead; the
# program goes on meanwhile and the picture returns at the larger size.
set -u
orbits=$1
. "$(dirname "$0")/terminal_common.inc"

days() { screen | sed -n 's/.*ИДЕТ \([0-9]*\).*ДЕНЬ.*/\1/p' | tail -1; }
# The run's CSV rows so far (written as the run goes).
csv_rows() { wc -l <"$work/run.csv"; }
csv_beyond() { [ "$(csv_rows)" -gt "$1" ]; }

# Paced, so that the reports scroll at a readable rate on any machine.
fresh_screen
run "'$orbits' --frontend=terminal --speed 1000 --csv '$work/run.csv'; echo EXIT=\$?"
wait_for '^ ЧИСЛО ПЛАНЕТ =\?'
keys 9 Enter 0 Enter 0 Enter
wait_for 'ИДЕТ [0-9.]+ ДЕНЬ'
before=$(days)

# The screen needs 80 x 24.
tm resize-window -t T -x 79 -y 30
wait_for '^Please enlarge the terminal to 80 x 24 \(now 79 x 30\)$'
tm resize-window -t T -x 90 -y 23
wait_for '^Please enlarge the terminal to 80 x 24 \(now 90 x 23\)$'
[ "$(screen | grep -c .)" = 1 ] || fail "more than the one-line message"
# The run goes on behind the message: its CSV file grows.
rows=$(csv_rows)
await 20 "the run stood still behind the message ($rows CSV rows)" csv_beyond "$rows"
[ "$(screen | grep -c .)" = 1 ] || fail "the message went away in a terminal still too small"
tm resize-window -t T -x 80 -y 25
wait_for '^ ПЛАНЕТА      КООРДИНАТА X'
wait_for '^ПЛУТОН  '
after=$(days)
[ "$after" -gt "$before" ] || fail "the run did not go on: $before days, then $after"

# A zoom key in table mode brings up the graphics screen, spread over the
# 25 rows there are, and over 30 at the larger size.
keys ,
wait_for '^ {40}⡇$'
[ "$(screen | wc -l)" -le 25 ] || fail "more than 25 rows"
tm resize-window -t T -x 100 -y 30
# The reports scroll the axes away in pixel rows 0-399; rows 400-479 keep
# the y axis, in column 51 now: the picture stands centred across.
wait_for '^ {50}⡇$'
wait_for 'ИДЕТ [0-9.]+ ДЕНЬ'
keys Space
expect_restored 0
echo "terminal resize: ok"
