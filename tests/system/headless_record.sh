#!/bin/sh
# --record headless: the recording plays back to the same transcript,
# dumps and CSV files; it follows the rule of every output (no file
# written over without --force, never the file the keys come from, nor
# another output's); on a full disk (a small tmpfs; that case is skipped
# where none can be mounted) the run ends with status 3, a line naming the
# recording, and a recording of whole lines that still plays.
set -u
orbits=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/headless_work.inc"

run() { "$orbits" --frontend=headless "$@" >out 2>err; status=$?; }

# A session with a zoom and the space bar in a run, played from its
# recording: the same bits.
printf '9\n1\n0\n{wait 200},{wait 100}.{wait 50} ' >in.keys
run --script in.keys --record live.keys --csv live.csv --screen-dump live.screen --canvas-dump live.png
[ "$status" = 0 ] || fail "the recorded run ended with status $status"
cp out live.out
printf '9\n1\n0\n{wait 200},{wait 100}.{wait 50} \n' | cmp -s - live.keys ||
  fail "the recording is not the keys as taken: $(cat live.keys)"
run --script live.keys --csv replay.csv --screen-dump replay.screen --canvas-dump replay.png
cp out replay.out
for part in out screen png csv bodies.csv physics.csv; do
  cmp -s "live.$part" "replay.$part" || fail "the recording plays back to another $part"
done

# The rule of every output, in its one wording.
echo PRECIOUS >kept.keys
refused() {  # $1 the line wanted on standard error; the options after it
  line=$1
  shift
  run --script in.keys "$@"
  [ "$status" = 2 ] || fail "$*: status $status, not 2"
  [ "$(cat err)" = "orbits: $line" ] || fail "$*: standard error says: $(cat err)"
}
refused "cannot write the key recording kept.keys: the file exists (use --force to overwrite it)" \
  --record kept.keys
[ "$(cat kept.keys)" = PRECIOUS ] || fail "a refused start wrote over the recording's file"
refused "the key script in.keys and --record in.keys name one file" --record in.keys
refused "--csv live.csv and --record live.csv name one file" --record live.csv --csv live.csv --force
run --script in.keys --record kept.keys --force
[ "$status" = 0 ] && cmp -s kept.keys live.keys || fail "--force did not write the recording over the file"

# A full disk.
. "$here/small_tmpfs.inc"
full="$work/full"
small_tmpfs "$full" size=16k
trap 'release_tmpfs "$full"; rm -rf "$work"' EXIT
{ printf '3\n0\n'; head -c 40000 /dev/zero | tr '\0' 1; printf '\n0\n'; } >long.keys
run --script long.keys --record "$full/r.keys"
[ "$status" = 3 ] || fail "full disk: status $status, not 3"
[ "$(cat err)" = "orbits: cannot write the key recording $full/r.keys: No space left on device" ] ||
  fail "full disk: standard error says: $(cat err)"
[ "$(cat "$full/r.keys")" = "$(printf '3\n0')" ] || fail "full disk: the recording is not cut back to its whole lines: $(head -c 40 "$full/r.keys")"
run --script "$full/r.keys"
[ "$status" = 0 ] || fail "full disk: the cut recording does not play (status $status)"
echo "headless recording: ok"
