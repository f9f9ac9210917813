#!/bin/sh
# The 9-planet plot run (answers 9, 1, 0) at --speed unlimited in each
# front-end: headless, the terminal in a private tmux pane, the window under a
# private Xvfb.  A run's time is from the start of the process to its end;
# the time of a short run (--steps SHORT: the start, the questions, the
# window or the terminal set up and put back) is taken off, so that what is
# left is the cost of the steps between.  The binaries given are run in turn,
# run after run, so that they are measured side by side in the same minutes.
#   bench/frontend-times.sh [-n STEPS] [-s SHORT] [-r RUNS] BINARY...
# Prints for each binary and front-end the median and the spread (lowest,
# highest) in seconds, and the median's ratio of headless's to this one's.
set -u
steps=200000 short=2000 runs=5
while getopts n:s:r: option; do
  case $option in
    n) steps=$OPTARG ;;
    s) short=$OPTARG ;;
    r) runs=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || { echo "usage: $0 [-n STEPS] [-s SHORT] [-r RUNS] BINARY..." >&2; exit 2; }
for tool in tmux Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
socket="orbits-bench-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tm kill-server 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
printf '9\n1\n0\n' > "$work/keys"

now() { date +%s%N; }
# Polls (every 10 ms, at most 30 s) until the command succeeds.
until_true() {
  i=0
  until "$@"; do
    i=$((i + 1))
    [ $i -lt 3000 ] || { echo "gave up waiting for: $*" >&2; exit 1; }
    sleep 0.01
  done
}

headless_run() {  # binary steps: prints nanoseconds
  start=$(now)
  "$1" --frontend=headless --script "$work/keys" --steps "$2" > "$work/out" 2>&1 ||
    { echo "headless run failed" >&2; exit 1; }
  echo $(($(now) - start))
}

export LC_ALL=C.UTF-8
tm -u new-session -d -s B -x 100 -y 30 "env -i TERM=\"\$TERM\" PATH='$PATH' LC_ALL=C.UTF-8 PS1='$ ' sh"
tm set-option -g window-size manual >/dev/null
pane_flag() { tm display-message -p -t B "#{$1}"; }
line_waited() { [ "$(pane_flag alternate_on)" = 1 ] && [ "$(pane_flag cursor_flag)" = 1 ]; }
ended() { [ -s "$work/term.time" ]; }
terminal_run() {
  rm -f "$work/term.time"
  tm send-keys -t B -l "s=\$(date +%s%N); '$1' --frontend=terminal --speed unlimited --steps $2; \
echo \$((\$(date +%s%N) - s)) > '$work/term.time'; clear"
  tm send-keys -t B Enter
  # Typed once the line editor waits: keys typed before the terminal is
  # taken over may be dropped with the shell's line.
  until_true line_waited
  tm send-keys -t B 9 Enter 1 Enter 0 Enter
  until_true ended
  cat "$work/term.time"
}

: > "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.err" &
xvfb_pid=$!
until_true test -s "$work/display"
DISPLAY=":$(head -1 "$work/display")"
export DISPLAY
window_shown() { window=$(xdotool search --onlyvisible --name '^orbits - ' 2>/dev/null | head -1); [ -n "$window" ]; }
window_run() {
  start=$(now)
  SDL_AUDIODRIVER=dummy "$1" --frontend=window --speed unlimited --steps "$2" > "$work/out" 2>&1 &
  pid=$!
  until_true window_shown
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key --window "$window" 9 Return 1 Return 0 Return
  wait $pid || { echo "window run failed" >&2; exit 1; }
  echo $(($(now) - start))
}

# median and spread of the numbers on standard input, nanoseconds to seconds
summary() {
  sort -n | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.3f %.3f %.3f\n", m / 1e9, v[1] / 1e9, v[NR] / 1e9 }'
}

for run in $(seq "$runs"); do
  n=0
  for binary in "$@"; do
    n=$((n + 1))
    for frontend in headless terminal window; do
      long=$(${frontend}_run "$binary" "$steps") || exit 1
      brief=$(${frontend}_run "$binary" "$short") || exit 1
      echo $((long - brief)) >> "$work/$n.$frontend"
    done
  done
  echo "run $run of $runs done" >&2
done

n=0
for binary in "$@"; do
  n=$((n + 1))
  echo "$binary: $((steps - short)) steps, median (lowest highest) in seconds, headless/this"
  base=$(summary < "$work/$n.headless" | cut -d' ' -f1)
  for frontend in headless terminal window; do
    read -r median lowest highest <<EOF
$(summary < "$work/$n.$frontend")
EOF
    printf '  %-9s %s (%s %s)  %.3f\n' "$frontend" "$median" "$lowest" "$highest" \
      "$(awk "BEGIN { print $base / $median }")"
  done
done
