#!/bin/sh
# The window's scale on a 1600 x 1200 screen: --scale 4 would not fit and is
# taken down to 2, with a note; a window made larger shows the picture at
# the largest whole factor when that is 2 or more, else at any factor that
# fills it, centred, and with --scale fit always at any factor that fills
# it (as full screen does), pixels square either way.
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

# $1: the scale option; $2 x $3 the window's size; $4 the factor wanted
# in thousandths, $5 and $6 where the 640 x 480 picture then starts.
expect_filled() {
  start_orbits --scale "$1"
  xdotool windowsize --sync "$window" "$2" "$3"
  await_shot big 20 "--scale $1: the picture was not drawn at $4/1000 in a $2 x $3 window" \
    scaled_as "$4" "$5" "$6"
  close_window
  wait_end 10
}
scaled_as() {
  set -- "$1" "$2" "$3" $(lit_box "$4")
  near "$4" $((w1 * $1 / 1000)) && near "$5" $(($2 + x1 * $1 / 1000)) &&
    near "$6" $(($3 + y1 * $1 / 1000))
}
expect_filled 1 1600 1200 2000 160 120
expect_filled fit 1600 1200 2500 0 0
# A laptop's window, too small for 2x: as large as fits, not 1x.
expect_filled 1 1366 700 1458 216 0

echo "PASS: window scale"
