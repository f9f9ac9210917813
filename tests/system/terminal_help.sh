#!/bin/sh
# F1 in a terminal: the help over the program's screen, in English — the
# question asked now, the bodies with their colour samples, on further
# pages the keys, the terminal's own only — while the program's own screen stays as it was, and the
# key that closes the help never reaches the program.
set -u
orbits=$1
. "$(dirname "$0")/terminal_common.inc"

help_up() { shows '^ *║ *On the screen now, in English:'; }
# The pane without the help: the program's screen as it was before F1.
screen_is() { [ "$(screen)" = "$(cat "$1")" ]; }

run "clear; '$orbits' --frontend=terminal; echo EXIT=\$?"
wait_for '^ ЧИСЛО ПЛАНЕТ =\?$'
screen >"$work/before"

keys F1
await 10 "F1 showed no help" help_up
wait_for 'How many planets will you take into the simulation\?'
wait_for 'Type the number of planets \(1-9\), then press Enter\.'
wait_for '"СКОЛЬКО ПЛАНЕТ ВЫ БУДЕТЕ РАССМАТРИВАТЬ ПРИ МОДЕЛИРОВАНИИ \?"'
wait_for ' 4 ЗЕМЛЯ    Earth   ██ light blue'
wait_for '10 ПЛУТОН   Pluto   ██ white'
[ "$(pane_flag cursor_flag)" = 0 ] || fail "the cursor shows through the help"
# The samples in the bodies' colours: Neptune's blue (ANSI 34), the Sun's
# light magenta (95).
tm capture-pane -p -e -t T >"$work/coloured"
grep -q '34m██' "$work/coloured" || fail "no blue sample for Neptune"
grep -q '95m██' "$work/coloured" || fail "no light magenta sample for the Sun"

keys F1
wait_for 'Keys the program reads:'
help_up && fail "the question stayed on the keys' page"
# In a terminal of 80 x 24 the tallest page stands whole.
tm resize-window -t T -x 80 -y 24
keys F1
wait_for '^ ║ \(3/3\) F1 or any other key closes; the program goes on meanwhile\. *║$'
wait_for '^ ╚═+╝$'
# The terminal's own keys, none of the window's.
wait_for '^ ║ Keys of the terminal \(never passed to the program\): *║$'
wait_for '^ ║   Ctrl\+S  +hold the program until the next key \(Ctrl\+Q *║$'
wait_for '^ ║   Ctrl\+Z  +give the terminal back'
shows ' F12 |Pause|Break|\(window\)' && fail "the terminal's help lists the window's keys"
tm resize-window -t T -x 80 -y 30
keys F1
await 10 "F1 past the last page did not close the help" screen_is "$work/before"
keys F1
await 10 "F1 did not open the help again" help_up

# Any other key closes the help and is swallowed: the screen is as before.
keys x
await 10 "the help did not close, or the program's screen changed" screen_is "$work/before"
keys 3 Enter
wait_for '^ ЕСЛИ В ВИДЕ ГРАФИКА -   НАЖМИТЕ 1 , А ЗАТЕМ ENTER'
wait_for '^\?$'
keys F1
wait_for 'For the results as a table \(every 100 steps\), type 0;'
keys Escape
await 10 "the help did not close" sh -c "! $(command -v tmux) -L '$socket' capture-pane -p -t T | grep -q 'On the screen now'"
wait_for '^ ЧИСЛО ПЛАНЕТ =\? 3$'
keys 0 Enter
wait_for 'ЕСЛИ  ДА  НАЖМИТЕ 1'
keys 0 Enter
wait_for '^ ПЛАНЕТА      КООРДИНАТА X'
keys F1
wait_for 'The run, every 100 steps: time = \.\.\. seconds'
# During the run the first page tells the system's figures at the step reached.
wait_for "║ The system at step [0-9]+ \\(origin: the Sun's first place\\): *║$"
wait_for '║   energy -[0-9]\.[0-9]{6}e\+[0-9]+ J, changed by [-+][0-9]\.[0-9]{2}e[-+][0-9]+ since step 0 *║$'
wait_for '║   centre of mass \(-?[0-9.]+e[-+][0-9]+, -?[0-9.]+e[-+][0-9]+\) m *║$'
# Ctrl+F9 turns the colours to the contrast palette's, in 24-bit colours;
# the help stays up.
coloured() { tm capture-pane -p -e -t T | grep -q "$1"; }
coloured '38;2;' && fail "24-bit colours before Ctrl+F9"
keys C-F9
await 10 "Ctrl+F9 showed no 24-bit colours" coloured '38;2;187;187;187m'
help_up || shows 'The system at step' || fail "Ctrl+F9 closed the help"
keys C-F9
await 10 "a second Ctrl+F9 kept the 24-bit colours" sh -c "! $(command -v tmux) -L '$socket' capture-pane -p -e -t T | grep -q '38;2;'"
keys Escape Space
wait_for '^EXIT=0$'
echo "terminal help: ok"
