#!/bin/sh
# F11 makes the window cover the 1600 x 1200 screen, the picture at 2x in
# its middle; F11 again brings the window back as it was: the same size and
# the same picture in the same place; with or without a window manager.
set -u
. "$(dirname "$0")/window_helpers.inc"
start_x

question_shown() { [ "$(convert "$1" -trim -format '%w' info:)" -gt 400 ]; }
geometry() { xdotool getwindowgeometry "$window" | grep Geometry; }
same_as_before() { [ "$(differing "$work/before.png" "$1")" = 0 ] && [ "$(geometry)" = "$size" ]; }
# "W X Y" of the box round every lit pixel of picture $1.
lit_box() { convert "$1" -trim -format '%w %X %Y' info: | tr -d '+'; }
# The picture at 2x in the middle of a window as large as the screen.
full_screen() {
  [ "$(geometry)" = "  Geometry: 1600x1200" ] || return 1
  [ "$(lit_box "$1")" = "$((2 * w1)) $((160 + 2 * x1)) $((120 + 2 * y1))" ]
}

start_orbits --scale 1
await_shot before 20 "the first question never showed" question_shown
size=$(geometry)
set -- $(lit_box "$work/before.png")
w1=$1 x1=$2 y1=$3
for round in 1 2; do
  press F11
  await_shot full 20 "round $round: F11 did not show the picture at 2x on the whole screen ($(geometry))" \
    full_screen
  press F11
  await_shot after 20 "round $round: after F11 twice the window is not as it was ($(geometry), was $size)" \
    same_as_before
done
close_window
wait_end 10
[ "$status" -eq 0 ] || fail "exit status $status"
echo "PASS: window full screen"
