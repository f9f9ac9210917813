#!/bin/sh
# Outputs on a full disk (a small tmpfs; skipped where none can be mounted):
# a write that fails ends the program in order with one line naming the
# file and the reason and exit status 3, the CSV file keeps whole rows, and
# a dump that fails leaves what stood at its place, or nothing.
set -u
orbits=$1
. "$(dirname "$0")/terminal_common.inc"
. "$(dirname "$0")/csv_rows.inc"

. "$(dirname "$0")/small_tmpfs.inc"
full="$work/full"
small_tmpfs "$full" size=64k
# The pane's programs end first; one still holding a file there cannot keep
# the tmpfs mounted.
trap 'tm kill-server 2>/dev/null; release_tmpfs "$full"; cleanup' EXIT
trap 'exit 1' HUP INT TERM PIPE
cd "$work" || exit 1

# Empties the tmpfs, then fills it, leaving $1 bytes free (in whole pages).
fill() {
  find "$full" -mindepth 1 -delete
  for name in $keep; do cp "$work/$name.kept" "$full/$name"; done
  { yes filler | head -c 200000 > "$full/filler"; } 2>/dev/null
  [ "$1" = 0 ] || truncate -s "-$1" "$full/filler"
}


# Exit status 3 and exactly the line $1 on standard error.
ends_with() {
  [ "$status" = 3 ] || fail "$case: exit status $status, expected 3"
  [ "$(cat err)" = "orbits: $1" ] || fail "$case: standard error is not: orbits: $1 ($(cat err))"
}

# Nothing but the filler and the kept files in the tmpfs.
no_litter() {
  expected=$(for name in filler $keep; do echo "$name"; done | sort)
  [ "$(ls -A "$full" | sort)" = "$expected" ] || fail "$case: left in the full folder: $(ls -A "$full")"
}

printf '3\n0\n0\n' > table
printf '1\n0\n0\n' > one
printf '9\n0\n0\n' > nine
nospace="No space left on device"
keep=""

# Exit status 3 and, on standard error, a line for the CSV file or its
# physics file, or one for each: they fill the disk together.
csv_files_failed() {
  [ "$status" = 3 ] || fail "$case: exit status $status, expected 3"
  [ -s err ] || fail "$case: nothing on standard error"
  while IFS= read -r line; do
    [ "$line" = "orbits: cannot write the CSV file $1: $nospace" ] ||
      [ "$line" = "orbits: cannot write the physics file ${1%.csv}.physics.csv: $nospace" ] ||
      fail "$case: standard error says: $line"
  done <err
  [ -z "$(tail -c 1 "${1%.csv}.physics.csv")" ] || fail "$case: the physics file ends inside a row"
}

# The CSV file fills the disk during the run.
case="CSV"
fill 16384
"$orbits" --frontend=headless --script table --steps 100000 --csv "$full/c.csv" >out 2>err
status=$?
csv_files_failed "$full/c.csv"
whole_rows "$full/c.csv" 4 100000
keep="c.csv c.bodies.csv c.physics.csv"
no_litter
keep=""

# The bodies file cannot be written when the run starts: status 3 and its
# line (the CSV file, on the same full disk, may fail too and say so).
case="bodies file"
fill 0
"$orbits" --frontend=headless --script table --steps 10 --csv "$full/c.csv" >out 2>err
status=$?
[ "$status" = 3 ] || fail "$case: exit status $status, expected 3"
grep -qx "orbits: cannot write the bodies file $full/c.bodies.csv: $nospace" err ||
  fail "$case: no line for the bodies file ($(cat err))"

# The transcript fills the disk: the run ends there, the CSV elsewhere
# complete up to that step.
case="transcript"
fill 16384
"$orbits" --frontend=headless --script one --steps 100000 --csv c.csv >"$full/out" 2>err
status=$?
ends_with "cannot write the transcript to standard output: $nospace"
whole_rows c.csv 2 100000

# A screen dump on a full disk leaves no file; a canvas dump leaves the
# picture that stood there before, byte for byte.
"$orbits" --frontend=headless --script nine --steps 300 --canvas-dump p.png.kept >/dev/null ||
  fail "the first picture was not made"
for case in "screen-dump s.txt" "canvas-dump p.png"; do
  set -- $case
  keep=""
  [ "$2" = p.png ] && keep=p.png
  fill 0
  "$orbits" --frontend=headless --script table --steps 10 "--$1" "$full/$2" >out 2>err
  status=$?
  ends_with "cannot write the $(echo "$1" | tr - ' ') $full/$2: $nospace"
  [ -z "$keep" ] || cmp -s "$full/p.png" p.png.kept || fail "$case: the picture that stood was changed"
  no_litter
done

# The terminal ends in order too: the stop at the CSV's failure, the
# terminal restored, then the line.
case="terminal CSV"
keep=""
fill 16384
run "'$orbits' --frontend=terminal --csv '$full/c.csv' 2>'$work/err'; echo EXIT=\$?"
wait_for '^ ЧИСЛО ПЛАНЕТ =\?'
keys 3 Enter
wait_for 'НАЖМИТЕ 1 , А ЗАТЕМ ENTER'
keys 0 Enter
wait_for 'ЕСЛИ  ДА  НАЖМИТЕ 1'
keys 0 Enter
expect_restored 3
status=3
csv_files_failed "$full/c.csv"
whole_rows "$full/c.csv" 4

echo "full-disk outputs ok"
