#!/bin/sh
# Keys piped in choose the headless front-end even where a display is
# available, as the example in docs/user-guide.md (Starting it) expects: the
# transcript on standard output, no window waiting for keys that never come.
set -u
. "$(dirname "$0")/window_helpers.inc"
start_x

cd "$work" || fail "no work folder"
printf '9\n0\n0\n' | "$orbits" --steps 2000 >"$work/out" 2>"$work/err" &
orbits_pid=$!
wait_end 60
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q "^ ЧИСЛО ПЛАНЕТ =? 9$" "$work/out" || fail "the piped answer is not in the transcript"
grep -q "ИДЕТ 4000 ДЕНЬ" "$work/out" || fail "no report at day 4000"
echo "PASS: window choice"
