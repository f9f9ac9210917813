#!/bin/sh
# The window front-end without a display: SDL's invisible drivers count as
# none.  Asked for, the window is then an error; chosen by itself, it gives
# way to the terminal.
set -u
orbits=$(realpath "$1")
work=$(mktemp -d)
socket="orbits-window-fallback-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Asked for by name, the window is the only way: without a display the
# program does not run, and SDL says why.
printf '3\n0\n0\n' | env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  "$orbits" --frontend=window --steps 100 >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 2 ] || fail "--frontend=window without a display: exit status $status, not 2"
grep -q "cannot open the window: .*not available" "$work/err" || fail "--frontend=window: no reason on standard error"
[ -s "$work/out" ] && fail "--frontend=window without a display: the program ran"
# Where no Wayland socket can be found the window does not ask Wayland: one
# line, without the client library's complaint.
printf '3\n0\n0\n' | env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR \
  "$orbits" --frontend=window --steps 100 >"$work/out" 2>"$work/err"
[ "$(cat "$work/err")" = "orbits: cannot open the window: x11 not available" ] ||
  fail "--frontend=window without a display or a Wayland socket: standard error holds: $(cat "$work/err")"

# Chosen by itself, the window gives way when its display cannot be opened.
# Keys from a pipe never choose it: headless, the transcript on standard output.
dead_display=:65000
printf '3\n0\n0\n' | env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=$dead_display \
  "$orbits" --steps 100 >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "piped keys: exit status $status"
grep -q "no display" "$work/err" && fail "piped keys: the window was tried"
grep -q "^ ЧИСЛО ПЛАНЕТ =? 3$" "$work/out" || fail "piped keys: the answer is not in the transcript"
grep -q "ИДЕТ 200 ДЕНЬ" "$work/out" || fail "piped keys: no report at day 200"

# A terminal: the terminal front-end takes it over.
if command -v tmux >/dev/null; then
  tmux -L "$socket" -f /dev/null new-session -d -s T -x 100 -y 30 \
    "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=$dead_display LC_ALL=C.UTF-8 '$orbits' 2>'$work/err2'; echo EXIT=\$?; sleep 30"
  for _ in $(seq 100); do
    tmux -L "$socket" capture-pane -p -t T | grep -q "ЧИСЛО ПЛАНЕТ =?" && break
    sleep 0.1
  done
  tmux -L "$socket" capture-pane -p -t T | grep -q "ЧИСЛО ПЛАНЕТ =?" ||
    fail "terminal fallback: the first question never showed"
  [ "$(tmux -L "$socket" display-message -p -t T '#{alternate_on}')" = 1 ] ||
    fail "terminal fallback: the terminal front-end did not take the terminal"
  tmux -L "$socket" send-keys -t T C-c
  for _ in $(seq 100); do
    tmux -L "$socket" capture-pane -p -t T | grep -q "^EXIT=" && break
    sleep 0.1
  done
  tmux -L "$socket" capture-pane -p -t T | grep -q "^EXIT=0$" || fail "terminal fallback: Ctrl+C did not end it"
  grep -q "using the terminal" "$work/err2" || fail "terminal fallback: no note on standard error"
else
  echo "note: tmux missing, terminal fallback not tried"
fi
echo "PASS: window fallback"
