#!/bin/sh
# Runs every end-to-end scenario of a folder against the orbits binary:
#   NAME.keys    the key script (headless)
#   NAME.args    extra options on one line (optional)
#   NAME.out     the expected transcript
#   NAME.screen  the expected screen dump (optional)
#   NAME.png     the expected canvas dump, compared pixel for pixel (optional)
#   NAME.status  the expected exit status (optional, default 0)
#   NAME.err     a text the standard error must contain (optional)
# ORBITS_SCENARIO_ARGS adds options to every run (e.g. --math=exact-reference:
# both arithmetics must give the same results); ORBITS_SCENARIO_RUNNER is a
# command that runs the program (an emulator, for a cross build).
set -u
bin=$1
dir=$2
only=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
count=0
for keys in "$dir"/*.keys; do
  name=$(basename "$keys" .keys)
  [ -n "$only" ] && [ "$name" != "$only" ] && continue
  count=$((count + 1))
  base="$dir/$name"
  args=""
  [ -f "$base.args" ] && args=$(cat "$base.args")
  set --
  [ -f "$base.screen" ] && set -- "$@" --screen-dump "$work/$name.screen"
  [ -f "$base.png" ] && set -- "$@" --canvas-dump "$work/$name.png"
  # shellcheck disable=SC2086
  ${ORBITS_SCENARIO_RUNNER:-} "$bin" --frontend=headless --script "$keys" $args ${ORBITS_SCENARIO_ARGS:-} "$@" >"$work/$name.out" 2>"$work/$name.err"
  status=$?
  expected=0
  [ -f "$base.status" ] && expected=$(cat "$base.status")
  ok=1
  if [ "$status" != "$expected" ]; then
    echo "FAIL $name: exit status $status, expected $expected"; ok=0
  fi
  if ! cmp -s "$work/$name.out" "$base.out"; then
    echo "FAIL $name: transcript differs"; diff "$base.out" "$work/$name.out" | head -20; ok=0
  fi
  if [ -f "$base.screen" ] && ! cmp -s "$work/$name.screen" "$base.screen"; then
    echo "FAIL $name: screen dump differs"; diff "$base.screen" "$work/$name.screen" | head -20; ok=0
  fi
  if [ -f "$base.png" ]; then
    diffpixels=$(compare -metric AE "$base.png" "$work/$name.png" null: 2>&1)
    if [ "$diffpixels" != "0" ]; then
      echo "FAIL $name: canvas dump differs ($diffpixels pixels)"; ok=0
    fi
  fi
  if [ -f "$base.err" ] && ! grep -qF -- "$(cat "$base.err")" "$work/$name.err"; then
    echo "FAIL $name: standard error lacks: $(cat "$base.err")"; sed 's/^/  /' "$work/$name.err" | head -5; ok=0
  fi
  if [ $ok = 1 ]; then echo "ok   $name"; else failed=$((failed + 1)); fi
done
echo "$count scenarios, $failed failed"
[ "$count" -gt 0 ] && [ $failed = 0 ]
