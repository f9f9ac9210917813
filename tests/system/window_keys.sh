#!/bin/sh
# Keys in the desktop window, under a private X server: typed and edited
# text (Cyrillic included) shows as the headless program shows the same keys;
# Ctrl+C, Ctrl+Break, the close button and SIGTERM end the program as the
# stop request does, without a report; the default scale.
set -u
. "$(dirname "$0")/window_helpers.inc"
start_x

ended_quietly() {  # $1: what ended it
  wait_end 10
  [ "$status" -eq 0 ] || fail "$1: exit status $status"
  ! grep -q "Error" "$work/err" || fail "$1: a report was written"
}

# Typing: "9", Backspace, "3Д," on the first question, then F12; the picture
# must be the headless front-end's for the same keys, cursor mark included.
start_orbits --scale 1
type_text 9
press BackSpace
type_text "3Д,"
sleep 0.5
press F12
sleep 0.5
shot typed
press ctrl+c
ended_quietly "Ctrl+C while a line is typed"
shot_file=$(ls "$work"/orbits-*.png 2>/dev/null | head -1)
[ -n "$shot_file" ] || fail "F12 saved no screenshot"
printf '9{bs}3Д,' | "$orbits" --frontend=headless --canvas-dump "$work/headless.png" >/dev/null 2>&1
differing=$(compare -metric AE "$shot_file" "$work/headless.png" null: 2>&1)
[ "$differing" = 0 ] || fail "the typed line differs from the headless picture in $differing pixels"
# The window shows that text screen in its middle (rows 40..439 of 480).
convert "$work/typed.png" -crop 640x400+0+40 +repage "$work/typed_text.png"
differing=$(compare -metric AE "$work/typed_text.png" "$work/headless.png" null: 2>&1)
[ "$differing" = 0 ] || fail "the window differs from the headless picture in $differing pixels"

# Ctrl+Break in the plot run.
start_orbits --scale 1
answer 9
answer 1
answer 0
sleep 1
press ctrl+Pause
ended_quietly "Ctrl+Break in the run"

# The close button in the table run.
start_orbits --scale 1
answer 3
answer 0
answer 0
sleep 1
close_window
ended_quietly "the close button in the run"

# The close button while a line is typed; without --scale the window takes
# the largest whole factor that fits the 1600 x 1200 screen: 2.
start_orbits
xdotool getwindowgeometry "$window" | grep -q "Geometry: 1280x960" ||
  fail "the window is not 1280 x 960 at the fitting scale: $(xdotool getwindowgeometry "$window")"
type_text 12
close_window
ended_quietly "the close button while a line is typed"

# No sound device: the beep is silent and the space bar still ends the run.
audio_driver=none
start_orbits --scale 1
audio_driver=""
answer 2
answer 1
answer 0
sleep 0.5
type_text " "
wait_end 10
[ "$status" -eq 0 ] || fail "without a sound device: exit status $status after the space bar"
grep -q "no sound" "$work/err" || fail "without a sound device: no note on standard error"

# SIGTERM in the plot run.
start_orbits --scale 1
answer 2
answer 1
answer 0
sleep 1
kill -TERM "$orbits_pid"
ended_quietly "SIGTERM in the run"

echo "PASS: window keys"
