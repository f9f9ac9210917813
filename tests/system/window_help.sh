#!/bin/sh
# F1 in the window over the first question: the first page holds the
# question in English and the bodies' colour samples, F1 again the keys,
# F1 once more closes the help; the picture is then the program's screen
# as before, and neither F1 nor the key that closes the help reaches the
# program.  Till F1, the first question shows the hint "F1: help in
# English" in a box at the picture's foot; after it, never again.
set -u
. "$(dirname "$0")/window_helpers.inc"
start_x

# Pixels of colour $2 (#RRGGBB) in picture $1.
pixels_of() { convert "$1" -fill white +opaque "$2" -fill black -opaque "$2" -format '%[fx:int(w*h*(1-mean)+0.5)]' info:; }
# The samples of the first page: the Sun's light magenta, Mars' light grey
# square inside its black edge (the text screen's light grey letters are
# hidden under the box).
samples_shown() { [ "$(pixels_of "$1" '#FF55FF')" -ge 150 ] && [ "$(pixels_of "$1" '#FFFF55')" -gt 500 ]; }
keys_page() { [ "$(pixels_of "$1" '#FF55FF')" -eq 0 ] && [ "$(pixels_of "$1" '#0000AA')" -gt 100000 ]; }
same_as() { [ "$(differing "$1" "$2")" = 0 ]; }
# The hint's box on the blue paper in the picture's last three cell rows.
foot() { convert "$1" -crop 640x48+0+432 +repage "$1.foot.png"; }
hint_shown() { foot "$1" && [ "$(pixels_of "$1.foot.png" '#0000AA')" -gt 2000 ]; }
no_hint() { foot "$1" && [ "$(pixels_of "$1.foot.png" '#0000AA')" -eq 0 ]; }
# Picture $2 is picture $1 above the hint's rows.
same_above_foot() {
  convert "$1" -crop 640x432+0+0 +repage "$1.top.png"
  convert "$2" -crop 640x432+0+0 +repage "$2.top.png"
  same_as "$1.top.png" "$2.top.png"
}

start_orbits --scale 1
await_shot before 20 "the first question never showed" sh -c "[ \$(convert \"\$1\" -trim -format '%w' info:) -gt 400 ]" -
sleep 0.5  # the cursor mark settles: the screen then stands
shot before
hint_shown "$work/before.png" || fail "the first question showed no hint of F1 at the foot"
press F1
await_shot page1 20 "F1 showed no colour samples" samples_shown
press F1
await_shot page2 20 "F1 again did not show the keys' page" keys_page
press F1
await_shot closed 20 "F1 past the last page left a picture unlike the screen" same_above_foot "$work/before.png"
no_hint "$work/closed.png" || fail "the hint came back after the help"
press F1
await_shot page1b 20 "F1 did not open the help again" samples_shown
type_text 7
await_shot closed2 20 "the key that closes the help changed the screen" same_as "$work/closed.png"
# The program took neither key: the count typed next is the first answer,
# and the screen is the headless program's after the same keys.
printf '3\n' | "$orbits" --frontend=headless --canvas-dump "$work/answered.png" >/dev/null 2>&1
answer 3
await_shot asked 20 "the screen after the help and one answer differs from headless" text_is "$work/answered.png"
close_window
wait_end 10
echo "PASS: window help"
