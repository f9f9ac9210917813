#!/bin/sh
# --record in the terminal: a session with answers, an edit, a planet move,
# zooms, a hold and a pace change, ended by the space bar, is written as a
# key script that, played headless, gives the live run's own screen dump,
# canvas and CSV files, and played in the terminal the same; a recording cut
# by SIGTERM ends on a whole line and plays to the screen where the run
# stopped.
set -u
orbits=$1
. "$(dirname "$0")/terminal_common.inc"
. "$(dirname "$0")/record_common.inc"

# The move's end is awaited: keys typed during a planet move are the move's,
# which it passes over.  The question after it stands over the move's
# picture.
move_done() { shows 'ПО УГЛУ ПОВОРОТА' && shows '⣸'; }
fresh_screen
run "'$orbits' --frontend=terminal --speed 200 --record '$work/live.keys' --csv '$work/live.csv' --screen-dump '$work/live.screen' --canvas-dump '$work/live.png'; echo EXIT=\$?"
wait_for '^ ЧИСЛО ПЛАНЕТ =\?'
keys 3 Enter 1 Enter 1 Enter 1 Enter 4 Enter 9 0 Enter
await 20 "the planet move never ended" move_done
keys 0 Enter 1 Enter 4 Enter
wait_for 'ВВЕДИТЕ'
keys -l '2,-1.7'
keys BSpace
keys -l '6,149.6,-29.8,0.2'
keys Enter 0 Enter
wait_run_goes_on
keys ,
wait_days_beyond "$(days)"
keys C-s
wait_for "paused" 10
keys C-q
keys C-F11
wait_days_beyond "$(days)"
keys .
wait_days_beyond "$(days)"
keys Space
expect_restored 0

ends_on_line "$work/live.keys"
for word in '{bs}' ',' '.' '{wait ' '90'; do
  grep -qF -- "$word" "$work/live.keys" || fail "the recording lacks $word: $(cat "$work/live.keys")"
done
same_as_live live replay
echo "the recording: $(wc -c <"$work/live.keys") bytes, $(grep -o '{wait [0-9]*}' "$work/live.keys" | tr '\n' ' ')"

# Played in the terminal at the run's pace, the recording ends the program
# by itself, with the same outputs.
fresh_screen
run "'$orbits' --frontend=terminal --script '$work/live.keys' --csv '$work/played.csv' --screen-dump '$work/played.screen' --canvas-dump '$work/played.png'; echo EXIT=\$?"
expect_restored 0
for part in screen png csv; do
  cmp -s "$work/live.$part" "$work/played.$part" || fail "the recording played in the terminal gives another $part"
done

# SIGTERM during a run: the program stops in order, the recording ends on
# {break} and a line feed, and plays to the screen where the run stopped.
fresh_screen
run "sh -c 'echo \$\$ >$work/pid; exec $orbits --frontend=terminal --speed 200 --record $work/cut.keys --csv $work/cut.csv --screen-dump $work/cut.screen --canvas-dump $work/cut.png'; echo EXIT=\$?"
wait_for '^ ЧИСЛО ПЛАНЕТ =\?'
keys 9 Enter 1 Enter 0 Enter
wait_run_goes_on
kill -s TERM "$(cat "$work/pid")"
wait_for '^EXIT=143$'
ends_on_line "$work/cut.keys"
[ "$(tail -c 8 "$work/cut.keys")" = '{break}' ] || fail "the cut recording does not end on {break}: $(cat "$work/cut.keys")"
same_as_live cut cut-replay
echo "terminal recording: ok"
