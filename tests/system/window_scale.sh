#!/bin/sh
# The window's scale on a 1600 x 1200 screen: --scale 4 would not fit and is
# taken down to 2, with a note; a window made larger shows the picture at
# the largest whole factor, centred, and with --scale fit at any factor
# that fills it (as full screen does), pixels square either way.
set -u
. "$(dirname "$0")/window_helpers.inc"
start_x

start_orbits --scale 4
xdotool getwindowgeometry "$window" | grep -q "Geometry: 1280x960" ||
  fail "--scale 4 was not taken down to 2: $(xdotool getwindowgeometry "$window")"
grep -qx "orbits: --scale 4 does not fit the screen (1600 x 1200 usable); using 2" "$work/err" ||
  fail "no note that --scale 4 was taken down"
close_window
wait_end 10

# Where the first question's text stands in picture $1: "W X Y" of the box
# round every lit pixel.
lit_box() { convert "$1" -trim -format '%w %X %Y' info: | tr -d '+'; }
question_shown() { [ "$(lit_box "$1" | cut -d' ' -f1)" -gt 400 ]; }
# Within 3 pixels.
near() { [ $(($1 - $2)) -le 3 ] && [ $(($2 - $1)) -le 3 ]; }

start_orbits --scale 1
await_shot one 20 "the first question never showed" question_shown
set -- $(lit_box "$work/one.png")
w1=$1 x1=$2 y1=$3
close_window
wait_end 10

# $1: the scale option; $2 the factor wanted at 1600 x 1200 in tenths, $3
# and $4 where the 640 x 480 picture then starts.
expect_filled() {
  start_orbits --scale "$1"
  xdotool windowsize --sync "$window" 1600 1200
  await_shot big 20 "--scale $1: the picture was not drawn at $2/10 in the larger window" \
    scaled_as "$2" "$3" "$4"
  close_window
  wait_end 10
}
scaled_as() {
  set -- "$1" "$2" "$3" $(lit_box "$4")
  near "$4" $((w1 * $1 / 10)) && near "$5" $(($2 + x1 * $1 / 10)) && near "$6" $(($3 + y1 * $1 / 10))
}
expect_filled 1 20 160 120
expect_filled fit 25 0 0

echo "PASS: window scale"
