#!/bin/sh
# --animate: the frames of a fixed run, its last frame against the canvas
# dump, the contrast palette leaving every output as it was, the file rules
# every output keeps, and a whole file after a signal and on a full disk.
set -u
bin=$1
here=$(dirname "$0")
. "$here/headless_work.inc"
. "$here/file_wait.inc"
command -v identify >/dev/null || fail "ImageMagick is missing"
scenarios="$here/../scenarios"

# The file ends with the trailer and ImageMagick reads every frame.
whole_gif() {
  [ "$(tail -c 1 "$1" | od -An -c | tr -d ' ')" = ";" ] || fail "$2: $1 does not end with the trailer"
  identify "$1" >/dev/null 2>&1 || fail "$2: ImageMagick cannot read $1"
}

# 1. Nine planets, 300 steps: the six screens of the dialogue (the first
#    question, each answer typed, the run's start) and one frame every N
#    steps, the program's last screen being the frame of step 300 held.
for case in "100 9" "10 36"; do
  set -- $case
  rm -f a.gif c.png
  "$bin" --frontend=headless --script "$scenarios/plot9.keys" --steps 300 --animate a.gif \
    --animate-every "$1" --canvas-dump c.png >out 2>err || fail "every $1: the run failed"
  whole_gif a.gif "every $1"
  [ "$(identify a.gif | wc -l)" = "$2" ] || fail "every $1: $(identify a.gif | wc -l) frames, expected $2"
  [ "$(identify -format '%W x %H\n' a.gif | sort -u)" = "640 x 480" ] || fail "every $1: not 640 x 480"
  # Frames as differences: well under the 300 KB of one uncompressed frame.
  size=$(wc -c < a.gif)
  [ "$size" -lt 40000 ] || fail "every $1: $size bytes"
  # The first frame lasts 1/20 s; the last is held 2 s more.
  [ "$(identify -format '%T ' a.gif)" = "$(printf '5 %.0s' $(seq 2 "$2"))210 " ] ||
    fail "every $1: the delays are $(identify -format '%T ' a.gif)"
  convert a.gif -coalesce frame.png
  last=$(ls frame-*.png | sort -t- -k2 -n | tail -1)
  difference=$(compare -metric AE "$last" c.png null: 2>&1)
  [ "$difference" = 0 ] || fail "every $1: the last frame differs from the canvas dump in $difference pixels"
  rm -f frame-*.png
done

# 2. The contrast palette is the front-ends' own: the transcript, the dumps
#    and the animation stay as they were.
cp a.gif faithful.gif
cp c.png faithful.png
cp out faithful.out
"$bin" --frontend=headless --script "$scenarios/plot9.keys" --steps 300 --animate a.gif --force \
  --animate-every 10 --canvas-dump c.png --screen-dump s.txt --palette contrast >out 2>err ||
  fail "contrast: the run failed"
cmp -s a.gif faithful.gif || fail "contrast: the animation changed"
cmp -s c.png faithful.png || fail "contrast: the canvas dump changed"
cmp -s out faithful.out || fail "contrast: the transcript changed"

# 3. The rules of every output: a file that stands is kept without --force,
#    and the animation shares no file with another output.
echo kept > old.gif
"$bin" --frontend=headless --script "$scenarios/plot9.keys" --steps 10 --animate old.gif >out 2>err
[ $? = 2 ] || fail "an existing file: not refused"
[ "$(cat err)" = "orbits: cannot write the animation old.gif: the file exists (use --force to overwrite it)" ] ||
  fail "an existing file: standard error is not the refusal"
[ "$(cat old.gif)" = kept ] || fail "an existing file was changed"
"$bin" --frontend=headless --script "$scenarios/plot9.keys" --steps 10 --animate one.gif \
  --canvas-dump one.gif >out 2>err
[ $? = 2 ] && grep -q "name one file" err || fail "the animation and the dump in one file: not refused"
[ -e one.gif ] && fail "the refused animation was made"
# The CSV files and the animation open together or not at all.
echo kept > c.physics.csv
"$bin" --frontend=headless --script "$scenarios/plot9.keys" --steps 10 --csv c.csv \
  --animate new.gif >out 2>err
[ $? = 2 ] || fail "a CSV file that stands: not refused"
[ -e new.gif ] || [ -e c.csv ] && fail "a file was made though another was refused"

# 4. SIGTERM during a paced run: the program ends in order and the file
#    ends with its last whole frame and the trailer.
rm -f a.gif
"$bin" --frontend=headless --script "$scenarios/plot9.keys" --speed 2000 --animate a.gif \
  --animate-every 1 >out 2>err &
pid=$!
wait_size a.gif 20000 "$pid"
kill -s TERM "$pid"
wait "$pid"
status=$?
[ "$status" -gt 128 ] && [ "$(kill -l "$status")" = TERM ] || fail "SIGTERM: exit status $status"
whole_gif a.gif SIGTERM

# 5. A full disk (a small tmpfs; skipped where none can be mounted): status
#    3, one line naming the file, and still a whole file.
. "$here/small_tmpfs.inc"
full="$work/full"
small_tmpfs "$full" size=64k
trap 'release_tmpfs "$full"; rm -rf "$work"' EXIT
"$bin" --frontend=headless --script "$scenarios/plot9.keys" --steps 100000 --animate full/a.gif \
  --animate-every 1 >out 2>err
status=$?
[ "$status" = 3 ] || fail "a full disk: exit status $status, expected 3"
[ "$(cat err)" = "orbits: cannot write the animation full/a.gif: No space left on device" ] ||
  fail "a full disk: standard error is not the one line"
whole_gif full/a.gif "a full disk"
exit 0
