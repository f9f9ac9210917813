#!/bin/sh
# The window's own keys, under a private X server: Ctrl+F11 / Ctrl+F12 set
# the pace that the title shows; Pause holds the program until the next key,
# which is swallowed, and the title says so; F1 lays the key list over the
# picture, never into the program's screen, and the next key closes it
# unseen by the program; the stop request and the close button still end a
# held program.
set -u
. "$(dirname "$0")/window_helpers.inc"
start_x

title() { xdotool getwindowname "$window"; }
expect_title() {  # $1 the title wanted, $2 when
  sleep 0.3
  got=$(title)
  [ "$got" = "$1" ] || fail "$2: the title is '$got', not '$1'"
}
ended_quietly() {  # $1: what ended it
  wait_end 10
  [ "$status" -eq 0 ] || fail "$1: exit status $status"
  ! grep -q "Error" "$work/err" || fail "$1: a report was written"
}
# Pixels of $1 that differ from $2 (same size).
differing() { compare -metric AE "$1" "$2" null: 2>&1; }
# Pixels of the key list's blue paper in $1.
blue_pixels() { convert "$1" -fill white +opaque '#0000AA' -fill black -opaque '#0000AA' -format '%[fx:int(w*h*(1-mean)+0.5)]' info:; }
# The text screen's 640 x 400 pixels in the middle of window shot $1, as $2.
text_part() { convert "$work/$1.png" -crop 640x400+0+40 +repage "$work/$2.png"; }
# The top left text cells of shot $1 (the day counter on the plot), as $2.
counter_part() { convert "$work/$1.png" -crop 160x16+0+0 +repage "$work/$2.png"; }

printf '9' | "$orbits" --frontend=headless --canvas-dump "$work/typed9.png" >/dev/null 2>&1
printf '91' | "$orbits" --frontend=headless --canvas-dump "$work/typed91.png" >/dev/null 2>&1

# --- The pace and the key list on the first question, with "9" typed.
start_orbits --scale 1
expect_title "orbits - pace: unlimited" "at start"
type_text 9
press ctrl+F11
expect_title "orbits - pace: 50000 steps/s" "after Ctrl+F11"
press ctrl+F11
expect_title "orbits - pace: 25000 steps/s" "after Ctrl+F11 twice"
press ctrl+F12
expect_title "orbits - pace: 50000 steps/s" "after Ctrl+F12"
xdotool getwindowgeometry "$window" | grep -q "Geometry: 640x480" ||
  fail "Ctrl+F11 changed the window: $(xdotool getwindowgeometry "$window")"
! ls "$work"/orbits-*.png >/dev/null 2>&1 || fail "Ctrl+F12 saved a screenshot"

press F1
sleep 0.5
shot listed
text_part listed listed_text
[ "$(differing "$work/listed_text.png" "$work/typed9.png")" != 0 ] || fail "F1 showed no key list"
blue=$(blue_pixels "$work/listed.png")
echo "blue pixels of the key list: $blue"
[ "$blue" -gt 100000 ] || fail "the key list's box has only $blue blue pixels"
press F12
sleep 0.5
f12=$(ls "$work"/orbits-*.png 2>/dev/null | head -1)
[ -n "$f12" ] || fail "F12 saved no screenshot while the key list was up"
[ "$(differing "$f12" "$work/typed9.png")" = 0 ] ||
  fail "the program's screen is not the headless one under the key list (the screenshot differs)"
expect_title "orbits - pace: 50000 steps/s" "with the key list up"

# "," closes the list and is not typed.
type_text ","
sleep 0.5
shot closed
text_part closed closed_text
[ "$(differing "$work/closed_text.png" "$work/typed9.png")" = 0 ] ||
  fail "after ',' closed the key list the window is not the typed '9' alone"

# Pause, then "5": goes on, and the "5" is swallowed; then "1" is typed.
press Pause
expect_title "orbits - paused, any key goes on - pace: 50000 steps/s" "after Pause"
type_text 5
expect_title "orbits - pace: 50000 steps/s" "after the key that goes on"
type_text 1
sleep 0.5
shot typed
text_part typed typed_text
[ "$(differing "$work/typed_text.png" "$work/typed91.png")" = 0 ] ||
  fail "after Pause, 5, 1 the typed line is not '91'"
press ctrl+c
ended_quietly "Ctrl+C on the first question"

# --- A 2-planet plot at 200 steps a second: held, its day counter stands.
start_orbits --scale 1 --speed 200
answer 2
answer 1
answer 0
sleep 1
expect_title "orbits - pace: 200 steps/s" "in the paced run"
press Pause
expect_title "orbits - paused, any key goes on - pace: 200 steps/s" "after Pause in the run"
shot held1
sleep 1.5
shot held2
[ "$(differing "$work/held1.png" "$work/held2.png")" = 0 ] || fail "the plot went on while held"
# The space bar goes on; swallowed, it neither beeps nor ends the program.
type_text " "
sleep 1
shot going
counter_part held2 counter_held
counter_part going counter_going
[ "$(differing "$work/counter_held.png" "$work/counter_going.png")" != 0 ] ||
  fail "the day counter did not move after the key that goes on"
kill -0 "$orbits_pid" 2>/dev/null || fail "the space bar that went on ended the program"
# The program goes on under the key list; "." closes it without a zoom.
press F1
sleep 0.5
shot listed1
sleep 1
shot listed2
counter_part listed1 counter_listed1
counter_part listed2 counter_listed2
[ "$(differing "$work/counter_listed1.png" "$work/counter_listed2.png")" != 0 ] ||
  fail "the day counter stood still under the key list"
[ "$(blue_pixels "$work/listed2.png")" -gt 100000 ] || fail "no key list over the plot"
type_text "."
sleep 0.5
shot closed2
blue=$(blue_pixels "$work/closed2.png")
echo "blue pixels of the plot after the list: $blue"
[ "$blue" -lt 10000 ] || fail "'.' did not close the key list: $blue blue pixels"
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
sleep 0.5
press Pause
expect_title "orbits - paused, any key goes on - pace: 200 steps/s" "held for the close button"
close_window
ended_quietly "the close button while held"

echo "PASS: window pace, pause and key list"
