#!/bin/sh
# The window front-end without a display: SDL's invisible drivers count as
# none, and the program runs in the terminal when it has one, else headless.
set -u
orbits=$(realpath "$1")
work=$(mktemp -d)
socket="orbits-window-fallback-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Keys from a pipe: headless, the transcript on standard output.
printf '3\n0\n0\n' | env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  "$orbits" --frontend=window --steps 100 >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "headless fallback: exit status $status"
grep -q "running headless" "$work/err" || fail "headless fallback: no note on standard error"
grep -q "^ ЧИСЛО ПЛАНЕТ =? 3$" "$work/out" || fail "headless fallback: the answer is not in the transcript"
grep -q "ИДЕТ 200 ДЕНЬ" "$work/out" || fail "headless fallback: no report at day 200"

# A terminal: the terminal front-end takes it over.
if command -v tmux >/dev/null; then
  tmux -L "$socket" -f /dev/null new-session -d -s T -x 100 -y 30 \
    "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER LC_ALL=C.UTF-8 '$orbits' --frontend=window 2>'$work/err2'; echo EXIT=\$?; sleep 30"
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
