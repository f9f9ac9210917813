#!/bin/sh
# The outputs of a headless run: closed standard streams take no file's
# place, every output path is checked before the program starts, two outputs
# never share one file, and a transcript whose reader has gone ends the
# program quietly.  (Full disks: headless_outputs_full_disk.sh.)
set -u
bin=$1
. "$(dirname "$0")/csv_rows.inc"
. "$(dirname "$0")/headless_work.inc"

printf '3\n0\n0\n' > table
printf '1\n0\n1\n0\n1\n2\n1,0,0,0,0\n0\n' > fault  # a run-time error in the first step

# 1. A closed standard output or error is not taken by the CSV file: the
#    transcript and the error report go nowhere, the rows stay alone.
for case in "stdout table 0 4" "stderr fault 1 2"; do
  set -- $case
  rm -f c.csv c.bodies.csv c.physics.csv
  if [ "$1" = stdout ]; then
    "$bin" --frontend=headless --script "$2" --steps 300 --csv c.csv >&- 2>err
  else
    "$bin" --frontend=headless --script "$2" --steps 300 --csv c.csv >out 2>&-
  fi
  status=$?
  [ "$status" = "$3" ] || fail "closed $1: exit status $status, expected $3"
  whole_rows c.csv "$4"
done

# 2. Outputs that cannot be written are refused before the program starts:
#    status 2, one line on standard error, no transcript, no file made.
mkdir folder
ln -s nowhere dangling
for case in "--screen-dump no/such/folder/s.txt|cannot write the screen dump no/such/folder/s.txt: No such file or directory" \
            "--canvas-dump folder|cannot write the canvas dump folder: Is a directory" \
            "--canvas-dump dangling|cannot write the canvas dump dangling: a symbolic link that leads nowhere" \
            "--csv no/such/folder/c.csv|cannot write the CSV file no/such/folder/c.csv: No such file or directory"; do
  option=${case%%|*}
  message="orbits: ${case#*|}"
  # shellcheck disable=SC2086
  "$bin" --frontend=headless --script table --steps 10 $option >out 2>err
  status=$?
  [ "$status" = 2 ] || fail "$option: exit status $status, expected 2"
  [ "$(cat err)" = "$message" ] || fail "$option: standard error is not: $message"
  [ -s out ] && fail "$option: the program started"
done
[ "$(ls -A folder)" = "" ] || fail "a file was left in the refused folder"

# 3. Two outputs naming one file, by one path or by two names of one file,
#    are refused before anything is written; a file that stood is kept.
echo kept > old.txt
ln -s old.txt link.txt
ln old.txt hard.txt
ln -s folder folderLink
for case in "--csv one.csv --screen-dump one.csv" \
            "--csv one.csv --screen-dump one.bodies.csv" \
            "--csv one --canvas-dump one.bodies.csv" \
            "--csv one.csv --canvas-dump ./folder/../one.csv" \
            "--screen-dump folder/s.txt --canvas-dump folderLink/s.txt" \
            "--screen-dump link.txt --canvas-dump old.txt" \
            "--csv hard.txt --force --screen-dump old.txt" \
            "--screen-dump out.txt >out.txt" \
            "--csv err.txt --force 2>err.txt"; do
  # shellcheck disable=SC2086
  eval "\"\$bin\" --frontend=headless --script table --steps 10 $case" >out 2>err
  status=$?
  grep -q "name one file" err out.txt err.txt 2>/dev/null || fail "$case: no clear line"
  [ "$status" = 2 ] || fail "$case: exit status $status, expected 2"
  [ "$(cat old.txt)" = kept ] || fail "$case: the file that stood was changed"
  rm -f out.txt err.txt
  [ -e one.csv ] || [ -e one ] || [ -e one.bodies.csv ] || [ -e folder/s.txt ] && fail "$case: a file was made"
done

# 4. The reader of the transcript goes away (SIGPIPE ignored, so writes fail
#    with EPIPE): the program ends in order, quietly, with status 3, and the
#    CSV file is complete up to the step it ended at.
rm -f c.csv c.bodies.csv c.physics.csv
printf '1\n0\n0\n' > one
( trap '' PIPE; "$bin" --frontend=headless --script one --steps 100000 --csv c.csv 2>err; echo $? >status ) |
  head -c 100 >/dev/null
[ "$(cat status)" = 3 ] || fail "broken pipe: exit status $(cat status), expected 3"
[ -s err ] && fail "broken pipe: the program was not quiet"
whole_rows c.csv 2 100000

echo "headless outputs ok"
