#!/bin/sh
# The contrast palette in the window, under a private X server: Ctrl+F9
# turns the plot's colours (the axes' dark blue becomes the contrast blue)
# and back, the F12 screenshot saves the colours shown, and --palette
# contrast starts with them.
set -u
. "$(dirname "$0")/window_helpers.inc"
start_x

# Picture $2 holds colour $1.
holds() { convert "$2" -unique-colors txt:- 2>/dev/null | grep -qi "#$1"; }
faithful() { holds 0000AA "$1" && ! holds 0077BB "$1"; }
contrast() { holds 0077BB "$1" && ! holds 0000AA "$1"; }
screen_saved() { grep -q "screen saved in" "$work/err"; }
# The nine planets' plot, in a window started with options "$@".
plot_nine() {
  start_orbits --scale 1 --speed 200 "$@"
  answer 9
  answer 1
  answer 0
  wait_plot
}
end_by_space_bar() {
  type_text " "
  wait_end 10
  [ "$status" -eq 0 ] || fail "exit status $status after the space bar"
}

plot_nine
await_shot plot 20 "the plot's axes were not in the screen's blue" faithful
press ctrl+F9
await_shot turned 20 "Ctrl+F9 did not show the contrast palette" contrast
press F12
await 10 "F12 saved no screenshot" screen_saved
shot_file=$(ls "$work"/orbits-*.png 2>/dev/null | head -1)
[ -n "$shot_file" ] || fail "F12 saved no screenshot in the current folder"
contrast "$shot_file" || fail "the screenshot is not in the colours shown"
press ctrl+F9
await_shot back 20 "a second Ctrl+F9 did not bring the screen's colours back" faithful
end_by_space_bar

plot_nine --palette contrast
await_shot started 20 "--palette contrast did not show the contrast palette" contrast
end_by_space_bar
echo "window palette: ok"
