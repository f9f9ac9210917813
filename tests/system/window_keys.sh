#!/bin/sh
# Keys in the desktop window, under a private X server: typed and edited
# text (Cyrillic included) shows as the headless program shows the same keys;
# Ctrl+C, Ctrl+Break, the close button and SIGTERM end the program as the
# stop request does, without a report; the default scale.
set -u
. "$(dirname "$0")/window_helpers.inc"
start_x

ended_quietly() {  # $1: what ended it
  wait_end 10 "$1"
  [ "$status" -eq 0 ] || fail "$1: exit status $status"
  ! grep -q "Error" "$work/err" || fail "$1: a report was written"
}
screen_saved() { grep -q "screen saved in" "$work/err"; }

# Typing: "9", Backspace, "3Д," on the first question, then F12; the picture
# must be the headless front-end's for the same keys, cursor mark included.
printf '9{bs}3Д,' | "$orbits" --frontend=headless --canvas-dump "$work/headless.png" >/dev/null 2>&1
start_orbits --scale 1
type_text 9
press BackSpace
type_text "3Д,"
await_shot typed 20 "the typed line never showed as the headless program shows it" text_is "$work/headless.png"
press F12
await 10 "F12 saved no screenshot" screen_saved
# The file's name shows for a moment over the window's picture only (what
# the notice looks like and when it is drawn is checked on the frame; a
# capture within its 1.5 s would depend on the machine's load), and then
# goes again.
await_shot notice_gone 10 "F12's notice stayed over the picture" text_is "$work/headless.png"
press ctrl+c
ended_quietly "Ctrl+C while a line is typed"
shot_file=$(ls "$work"/orbits-*.png 2>/dev/null | head -1)
[ -n "$shot_file" ] || fail "F12 saved no screenshot"
differing=$(differing "$shot_file" "$work/headless.png")
[ "$differing" = 0 ] || fail "the typed line differs from the headless picture in $differing pixels"

# Ctrl+Break in the plot run.
start_orbits --scale 1
answer 9
answer 1
answer 0
wait_plot
press ctrl+Pause
ended_quietly "Ctrl+Break in the run"

# The close button in the table run, paced so that the run summary stands
# alone until the first report at step 100: the screen then is the headless
# one after step 1.
printf '3\n0\n0\n' | "$orbits" --frontend=headless --steps 1 --canvas-dump "$work/summary.png" >/dev/null 2>&1
start_orbits --scale 1 --speed 10
answer 3
answer 0
answer 0
await_shot table 20 "the table run's summary never showed" text_is "$work/summary.png"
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

# No sound device: the beep is silent and the space bar still ends the run;
# standard error says so in one line and holds nothing else.
audio_driver="machine's"
start_orbits --scale 1
audio_driver=""
answer 2
answer 1
answer 0
wait_plot
type_text " "
wait_end 10
[ "$status" -eq 0 ] || fail "without a sound device: exit status $status after the space bar"
[ "$(cat "$work/err")" = "orbits: no sound device, beeps are silent" ] ||
  fail "without a sound device: standard error is not the one line"

# SIGTERM in the plot run.
start_orbits --scale 1
answer 2
answer 1
answer 0
wait_plot
kill -TERM "$orbits_pid"
ended_quietly "SIGTERM in the run"

echo "PASS: window keys"
