#!/bin/sh
# F11 twice (full screen on and off) brings the window back as it was: the
# same size and the same picture in the same place, with or without a
# window manager (without one the X window keeps its size throughout).
set -u
. "$(dirname "$0")/window_helpers.inc"
start_x

question_shown() { [ "$(convert "$1" -trim -format '%w' info:)" -gt 400 ]; }
geometry() { xdotool getwindowgeometry "$window" | grep Geometry; }
same_as_before() { [ "$(differing "$work/before.png" "$1")" = 0 ] && [ "$(geometry)" = "$size" ]; }
changed() { [ "$(differing "$work/before.png" "$1")" != 0 ]; }

start_orbits --scale 1
await_shot before 20 "the first question never showed" question_shown
size=$(geometry)
for round in 1 2; do
  press F11
  await_shot full 20 "round $round: F11 changed nothing on the screen" changed
  press F11
  await_shot after 20 "round $round: after F11 twice the window is not as it was ($(geometry), was $size)" \
    same_as_before
done
close_window
wait_end 10
[ "$status" -eq 0 ] || fail "exit status $status"
echo "PASS: window full screen"
