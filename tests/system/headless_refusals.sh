#!/bin/sh
# A start that is refused loses nothing: every output is checked and opened
# before any is emptied or made, the key input is never an output, every
# output follows one rule in one wording, and a message that quotes input
# shows its control bytes escaped.  Each case: the files before, the
# command, exit status 2, the one line on standard error, the files after.
set -u
bin=$1
. "$(dirname "$0")/headless_work.inc"

printf '9\n1\n0\n ' > in.keys
long=$(printf 'n%.0s' $(seq 300))

# Lays out the files of a case in a fresh folder.
setup() {
  rm -rf case && mkdir case && cd case || exit 1
  cp ../in.keys .
  case "$1" in
    precious) echo PRECIOUS > y.csv; mkdir y.bodies.csv ;;
    bodies-folder) mkdir y.bodies.csv ;;
    link) ln -s in.keys link.keys ;;
    folder) mkdir y.csv ;;
    dangling) ln -s nowhere y.csv ;;
    inject) printf '9\n{\033]0;INJECTED\007\033[31mRED}' > inj.keys ;;
  esac
}

# What the folder holds: each name with its contents.
listing() { for f in * ; do [ "$f" = out ] || [ "$f" = err ] && continue; printf '%s:' "$f"; [ -f "$f" ] && cat "$f"; echo; done; }

while IFS='|' read -r layout command message; do
  [ -n "$layout" ] || continue
  setup "$layout"
  before=$(listing)
  # shellcheck disable=SC2086
  eval "\"\$bin\" --frontend=headless $command" >out 2>err
  status=$?
  [ "$status" = 2 ] || fail "$layout, $command: exit status $status, expected 2"
  [ "$(cat err)" = "orbits: $message" ] || fail "$layout, $command: standard error is not: orbits: $message"
  [ -s out ] && fail "$layout, $command: the program started"
  [ "$(listing)" = "$before" ] || fail "$layout, $command: the files changed: $(listing)"
  cd .. || exit 1
done <<EOF
precious|--script in.keys --steps 3 --csv y.csv --force|cannot write the bodies file y.bodies.csv: Is a directory
bodies-folder|--script in.keys --steps 3 --csv y.csv|cannot write the bodies file y.bodies.csv: Is a directory
plain|--script in.keys --screen-dump in.keys|the key script in.keys and --screen-dump in.keys name one file
link|--script link.keys --canvas-dump in.keys|the key script link.keys and --canvas-dump in.keys name one file
plain|--screen-dump in.keys < in.keys|standard input and --screen-dump in.keys name one file
plain|--csv in.keys --force < in.keys|standard input and --csv in.keys name one file
plain|--script in.keys --canvas-dump $long.png|cannot write the canvas dump $long.png: File name too long
plain|--script in.keys --screen-dump $long|cannot write the screen dump $long: File name too long
plain|--script in.keys --csv $long.csv|cannot write the CSV file $long.csv: File name too long
folder|--script in.keys --csv y.csv --force|cannot write the CSV file y.csv: Is a directory
dangling|--script in.keys --csv y.csv --force|cannot write the CSV file y.csv: a symbolic link that leads nowhere
dangling|--script in.keys --screen-dump y.csv|cannot write the screen dump y.csv: a symbolic link that leads nowhere
inject|--script inj.keys|unknown braced word '{\\x1b]0;INJECTED\\x07\\x1b[31mRED}' at inj.keys, line 2, column 1
plain|--script in.keys --csv-every \$(printf 'x\\033[31m')|bad value 'x\\x1b[31m' for '--csv-every': wanted a whole number from 1 to 9223372036854775807; see orbits --help
EOF

# Out of inodes (a small tmpfs, where one can be mounted): the CSV file is
# made, the bodies file cannot be; the CSV file goes again.
if [ "$(id -u)" = 0 ] && mkdir full && mount -t tmpfs -o size=64k,nr_inodes=2 tmpfs full 2>/dev/null; then
  trap 'umount full 2>/dev/null || umount -l full; rm -rf "$work"' EXIT
  "$bin" --frontend=headless --script in.keys --steps 3 --csv full/y.csv >out 2>err
  status=$?
  [ "$status" = 2 ] || fail "no inodes: exit status $status, expected 2"
  grep -q "cannot write the bodies file full/y.bodies.csv" err || fail "no inodes: no line on the bodies file"
  [ -z "$(ls -A full)" ] || fail "no inodes: left behind: $(ls -A full)"
else
  echo "no small tmpfs here: the inode case is left out"
fi
echo "headless refusals: ok"
