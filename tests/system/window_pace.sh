#!/bin/sh
# The window's own keys, under a private X server: Ctrl+F11 / Ctrl+F12 step
# along the ladder of paces, Ctrl+F10 goes back to the default (500 steps a
# second unless --speed says), the title shows the pace; Pause holds the
# program until the next key, which is swallowed, and the title and a notice
# over the picture say so; F1 lays the key list over the
# picture, never into the program's screen, and the next key closes it
# unseen by the program; the stop request and the close button still end a
# held program.
set -u
. "$(dirname "$0")/window_helpers.inc"
start_x

expect_title() {  # $1 the title wanted (without the F1 hint at its end), $2 when
  await 10 "$2: the title is not '$1 - F1: help in English'" title_is "$1 - F1: help in English"
}
ended_quietly() {  # $1: what ended it
  wait_end 10 "$1"
  [ "$status" -eq 0 ] || fail "$1: exit status $status"
  ! grep -q "Error" "$work/err" || fail "$1: a report was written"
}
screen_saved() { grep -q "screen saved in" "$work/err"; }
# Pixels of the key list's blue paper in $1.
blue_pixels() { convert "$1" -fill white +opaque '#0000AA' -fill black -opaque '#0000AA' -format '%[fx:int(w*h*(1-mean)+0.5)]' info:; }
key_list_shown() { [ "$(blue_pixels "$1")" -gt 100000 ]; }
key_list_gone() { [ "$(blue_pixels "$1")" -lt 10000 ]; }
# The notice's blue paper in the band of rows 2-4 of the picture in $1 (scale 1).
notice_pixels() { convert "$1" -crop 640x48+0+32 +repage "$1.band.png"; blue_pixels "$1.band.png"; }
notice_shown() { [ "$(notice_pixels "$1")" -gt 5000 ]; }
notice_gone() { [ "$(notice_pixels "$1")" -lt 500 ]; }
# The top left text cells of shot $1 (the day counter on the plot), as $2.
counter_part() { convert "$work/$1.png" -crop 160x16+0+0 +repage "$work/$2.png"; }
# The day counter in picture $2 differs from the one in shot $1.
counter_moved() {
  counter_part "$1" "$1.counter"
  convert "$2" -crop 160x16+0+0 +repage "$2.counter.png"
  [ "$(differing "$work/$1.counter.png" "$2.counter.png")" != 0 ]
}

printf '9' | "$orbits" --frontend=headless --canvas-dump "$work/typed9.png" >/dev/null 2>&1
printf '91' | "$orbits" --frontend=headless --canvas-dump "$work/typed91.png" >/dev/null 2>&1

# --- The pace and the key list on the first question, with "9" typed.
# Without --speed the window runs at 500 steps a second.
start_orbits --scale 1
expect_title "orbits - pace: 500 steps/s" "at start"
type_text 9
await_shot first 20 "the typed '9' never showed" text_is "$work/typed9.png"
press ctrl+F11
expect_title "orbits - pace: 200 steps/s" "after Ctrl+F11"
press ctrl+F11
expect_title "orbits - pace: 100 steps/s" "after Ctrl+F11 twice"
press ctrl+F12
expect_title "orbits - pace: 200 steps/s" "after Ctrl+F12"
xdotool getwindowgeometry "$window" | grep -q "Geometry: 640x480" ||
  fail "Ctrl+F11 changed the window: $(xdotool getwindowgeometry "$window")"
! ls "$work"/orbits-*.png >/dev/null 2>&1 || fail "Ctrl+F12 saved a screenshot"

press F1
await_shot listed 20 "F1 showed no key list" key_list_shown
echo "blue pixels of the key list: $(blue_pixels "$work/listed.png")"
press F12
await 10 "F12 saved no screenshot while the key list was up" screen_saved
f12=$(ls "$work"/orbits-*.png 2>/dev/null | head -1)
[ -n "$f12" ] || fail "F12 saved no screenshot while the key list was up"
[ "$(differing "$f12" "$work/typed9.png")" = 0 ] ||
  fail "the program's screen is not the headless one under the key list (the screenshot differs)"
expect_title "orbits - pace: 200 steps/s" "with the key list up"

# "," closes the list and is not typed.
type_text ","
await_shot closed 20 "after ',' closed the key list the window is not the typed '9' alone" \
  text_is "$work/typed9.png"

# Pause, then "5": goes on, and the "5" is swallowed; then "1" is typed.
press Pause
expect_title "orbits - paused, any key goes on - pace: 200 steps/s" "after Pause"
type_text 5
expect_title "orbits - pace: 200 steps/s" "after the key that goes on"
type_text 1
await_shot typed 20 "after Pause, 5, 1 the typed line is not '91'" text_is "$work/typed91.png"
press ctrl+c
ended_quietly "Ctrl+C on the first question"

# --- --speed unlimited: as fast as the machine computes, and Ctrl+F12 comes
# back to it.
start_orbits --scale 1 --speed unlimited
expect_title "orbits - pace: unlimited" "with --speed unlimited"
press ctrl+F11
expect_title "orbits - pace: 100000 steps/s" "after Ctrl+F11 from unlimited"
press ctrl+F12
expect_title "orbits - pace: unlimited" "after Ctrl+F12 back"
press ctrl+F11
press ctrl+F11
expect_title "orbits - pace: 50000 steps/s" "after Ctrl+F11 twice from unlimited"
press ctrl+F10
expect_title "orbits - pace: unlimited" "after Ctrl+F10, back to --speed's"
press ctrl+c
ended_quietly "Ctrl+C at the unlimited pace"

# --- A 2-planet plot at 200 steps a second: held, its day counter stands.
start_orbits --scale 1 --speed 200
answer 2
answer 1
answer 0
wait_plot
expect_title "orbits - pace: 200 steps/s" "in the paced run"
press Pause
expect_title "orbits - paused, any key goes on - pace: 200 steps/s" "after Pause in the run"
# The program stops at its next key poll; the picture then stands, the
# pause told over it for as long as it holds.
wait_still held
notice_shown "$work/held.png" || fail "no notice of the pause over the held picture"
# The space bar goes on; swallowed, it neither beeps nor ends the program.
type_text " "
await_shot going 20 "the day counter did not move after the key that goes on" counter_moved held
kill -0 "$orbits_pid" 2>/dev/null || fail "the space bar that went on ended the program"
await_shot unheld 10 "the pause's notice stayed after the key that went on" notice_gone
# The program goes on under the key list; "." closes it without a zoom.
press F1
await_shot listed1 20 "no key list over the plot" key_list_shown
await_shot listed2 20 "the day counter stood still under the key list" counter_moved listed1
key_list_shown "$work/listed2.png" || fail "the key list went away by itself"
type_text "."
await_shot closed2 20 "'.' did not close the key list" key_list_gone
echo "blue pixels of the plot after the list: $(blue_pixels "$work/closed2.png")"
# Ctrl+Break ends a held program.
press Pause
expect_title "orbits - paused, any key goes on - pace: 200 steps/s" "held again"
press ctrl+Pause
ended_quietly "Ctrl+Break while held"
python3 - "$work/audio.raw" <<'PY' || fail "a swallowed key reached the program: it beeped"
import sys
data = open(sys.argv[1], "rb").read()
sys.exit(1 if any(data) else 0)
PY

# --- The close button ends a held program.
start_orbits --scale 1 --speed 200
answer 2
answer 1
answer 0
wait_plot
press Pause
expect_title "orbits - paused, any key goes on - pace: 200 steps/s" "held for the close button"
close_window
ended_quietly "the close button while held"

echo "PASS: window pace, pause and key list"
