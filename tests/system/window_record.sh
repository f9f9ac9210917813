#!/bin/sh
# --record in the window, under a private X server: a session with answers,
# an edit, a planet move, zooms, a pause and a pace change, ended by the
# space bar, is written as a key script that, played headless, gives the
# live run's own screen dump, canvas and CSV files; the same file played in
# the window (--script) gives them too; a recording cut by SIGTERM ends on a
# whole line and plays to the screen where the run stopped.
set -u
. "$(dirname "$0")/window_helpers.inc"
. "$(dirname "$0")/record_common.inc"
start_x

outputs() { echo --csv "$work/$1.csv" --screen-dump "$work/$1.screen" --canvas-dump "$work/$1.png"; }
# The move's end, with the question after it over its picture, as the
# headless program draws it.
printf '3\n1\n1\n1\n4\n90\n{wait 100}' |
  "$orbits" --frontend=headless --canvas-dump "$work/moved.png" >/dev/null 2>&1
move_done() { [ "$(differing "$work/moved.png" "$1")" = 0 ]; }

# shellcheck disable=SC2046
start_orbits --scale 1 --speed 200 --record "$work/live.keys" $(outputs live)
answer 3
answer 1
answer 1
answer 1
answer 4
answer 90
# Keys typed during a planet move are the move's, which it passes over.
await_shot move 20 "the planet move never ended with the question after it" move_done
answer 0
answer 1
answer 4
type_text "2,-1.7"
press BackSpace
type_text "6,149.6,-29.8,0.2"
press Return
answer 0
wait_plot
type_text ","
wait_days_beyond 20 zoomed
press Pause
await 10 "Pause did not hold the run" title_is "orbits - paused, any key goes on - pace: 200 steps/s - F1: help in English"
press ctrl+F11
press Pause
await 10 "the pace did not change" title_is "orbits - pace: 100 steps/s - F1: help in English"
type_text "."
wait_days_beyond "$(shot_days "$work/zoomed.png")" later
press space
wait_end 20 "the space bar"
[ "$status" -eq 0 ] || fail "the live run ended with status $status"

ends_on_line "$work/live.keys"
for word in '{bs}' ',' '.' '{wait ' '90'; do
  grep -qF -- "$word" "$work/live.keys" || fail "the recording lacks $word: $(cat "$work/live.keys")"
done
same_as_live live replay

# Played in the window at the run's pace, the recording ends the program
# by itself, with the same outputs.
mv "$work/live.keys" "$work/played.keys"
# shellcheck disable=SC2046
start_orbits --scale 1 --script "$work/played.keys" $(outputs played)
wait_end 60 "the played recording's space bar"
[ "$status" -eq 0 ] || fail "the played recording ended with status $status"
for part in screen png csv; do
  cmp -s "$work/replay.$part" "$work/played.$part" || fail "the recording played in the window gives another $part"
done

# SIGTERM during a run ends the window as closing it does: the recording
# ends on {break} and a line feed, and plays to the screen where it stopped.
# shellcheck disable=SC2046
start_orbits --scale 1 --speed 200 --record "$work/cut.keys" $(outputs cut)
answer 9
answer 1
answer 0
wait_plot
kill -s TERM "$orbits_pid"
wait_end 20 "SIGTERM"
[ "$status" -eq 0 ] || fail "SIGTERM: status $status"
ends_on_line "$work/cut.keys"
[ "$(tail -c 8 "$work/cut.keys")" = '{break}' ] || fail "the cut recording does not end on {break}: $(cat "$work/cut.keys")"
same_as_live cut cut-replay
echo "window recording: ok"
