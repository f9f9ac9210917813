#!/bin/sh
# F12 with the working folder on a full disk (a small tmpfs; skipped where
# none can be mounted): the window says over its picture that the
# screenshot was not saved, standard error names the file and the reason,
# and nothing is left in the folder.
set -u
. "$(dirname "$0")/window_helpers.inc"
. "$(dirname "$0")/small_tmpfs.inc"
full="$work/full"
small_tmpfs "$full" size=16k
trap 'cleanup_full' EXIT
cleanup_full() {
  [ -n "$orbits_pid" ] && kill "$orbits_pid" 2>/dev/null
  wait "$orbits_pid" 2>/dev/null
  release_tmpfs "$full"
  cleanup
}
{ yes filler | head -c 100000 > "$full/filler"; } 2>/dev/null
start_x

printf '' | "$orbits" --frontend=headless --canvas-dump "$work/question.png" >/dev/null 2>&1
orbits_dir=$full start_orbits --scale 1
await_shot first 20 "the first question never showed" text_is "$work/question.png"
press F12
not_saved() { grep -q "cannot write orbits-.*\.png: No space left on device" "$work/err"; }
await 10 "no line on standard error tells the screenshot failed" not_saved
# The notice stands over the picture for seconds, not only on standard error.
text_differs() { ! text_is "$work/question.png" "$1"; }
await_shot notice 4 "the window did not tell that the screenshot failed" text_differs
[ "$(ls -A "$full")" = filler ] || fail "left in the folder: $(ls -A "$full")"
press ctrl+c
wait_end 10 "Ctrl+C"
echo "window screenshot on a full disk: ok"
