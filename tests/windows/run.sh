#!/bin/sh
# The Windows programs under wine, against the Linux build: the outputs of
# a run whose files have Cyrillic names, byte for byte; keys from a pipe;
# the refusal of a file that stands, --force and the atomic replace of a
# dump; the exit statuses; a full disk; then the window on a private X
# server, the README's first session typed by xdotool, its held plot
# compared with the Linux program's headless dump; the desktop program
# opening its window by itself.
#   tests/windows/run.sh BUILD-WINDOWS LINUX-ORBITS
# Runs in the wine prefix of tools/wine-run.
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "$1")
linux=$(realpath "$2")
runner=$(mktemp -d)
# The programs as the window helpers start them: one command each.
cat >"$runner/orbits" <<EOF
#!/bin/sh
exec "$here/tools/wine-run" "$build/orbits.exe" "\$@"
EOF
cat >"$runner/orbitsw" <<EOF
#!/bin/sh
exec "$here/tools/wine-run" "$build/orbitsw.exe" "\$@"
EOF
chmod +x "$runner/orbits" "$runner/orbitsw"
set -- "$runner/orbits" "$here"
. "$here/tests/system/window_helpers.inc"
. "$here/tests/system/small_tmpfs.inc"
full="$work/full"
trap 'mountpoint -q "$full" && release_tmpfs "$full"; rm -rf "$runner"; cleanup' EXIT
windows=$runner/orbits
mkdir -p "$work/linux" "$work/windows"

# --- The outputs of one run, named in Cyrillic, as the Linux build's.
name="орбиты-9.csv"
for side in linux windows; do
  program=$linux
  [ $side = windows ] && program=$windows
  (cd "$work/$side" && printf '9\n0\n0\n' | "$program" --steps 1500 --csv "$name" \
    --screen-dump "экран.txt" --canvas-dump "картина.png" >out 2>err)
  echo $? >"$work/$side/status"
done
for file in status out err "$name" "орбиты-9.bodies.csv" "орбиты-9.physics.csv" "экран.txt"; do
  [ -f "$work/windows/$file" ] || fail "the Windows run made no $file"
  cmp -s "$work/linux/$file" "$work/windows/$file" || fail "$file differs from the Linux build's"
done
[ "$(differing "$work/linux/картина.png" "$work/windows/картина.png")" = 0 ] ||
  fail "the canvas dump differs from the Linux build's"
[ "$(cat "$work/windows/status")" = 0 ] || fail "the run's exit status is $(cat "$work/windows/status")"
echo "ok   a run's CSV, bodies, physics, screen and canvas files under Cyrillic names equal Linux's"

# --- Refused: a CSV file that stands is left as it was; --force writes it.
cd "$work/windows" || exit 1
cp "$name" kept.csv
printf '9\n0\n0\n' | "$windows" --steps 10 --csv "$name" >out 2>err
status=$?
[ $status = 2 ] || fail "a CSV file that stands: exit status $status, expected 2"
grep -qF "orbits: cannot write the CSV file $name: the file exists (use --force to overwrite it)" err ||
  fail "a CSV file that stands: standard error is $(cat err)"
cmp -s "$name" kept.csv || fail "the refused CSV file was changed"
# A dump that stands is replaced whole, through a new file beside it.
printf '2\n0\n0\n' | "$windows" --steps 10 --force --csv "$name" --screen-dump "экран.txt" >out 2>err
status=$?
[ $status = 0 ] || fail "--force: exit status $status ($(cat err))"
printf '2\n0\n0\n' | "$linux" --steps 10 --screen-dump "$work/linux/short.txt" >/dev/null 2>&1
cmp -s "экран.txt" "$work/linux/short.txt" || fail "the replaced screen dump is not the new run's"
! ls -A | grep -q '^\.orbits-' || fail "a temporary file was left: $(ls -A)"
echo "ok   a file that stands is refused (status 2), --force replaces it, nothing left over"

# --- Keys from a pipe, and from a script named in Cyrillic.
cp "$here/tests/scenarios/table9.keys" "ключи.keys"
args=$(cat "$here/tests/scenarios/table9.args")
# shellcheck disable=SC2086
"$windows" --frontend=headless --script "ключи.keys" $args >script.out 2>/dev/null
# shellcheck disable=SC2086
"$windows" --frontend=headless $args <"ключи.keys" >piped.out 2>/dev/null
cmp -s script.out "$here/tests/scenarios/table9.out" || fail "--script with a Cyrillic name: the transcript differs"
cmp -s piped.out "$here/tests/scenarios/table9.out" || fail "keys from a pipe: the transcript differs"
echo "ok   keys from a pipe and from --script, transcripts as Linux's"

# --- Exit statuses 1 and 2 (0 above; 3 on a full disk below).
"$windows" --no-such-option >out 2>err
status=$?
[ $status = 2 ] || fail "an unknown option: exit status $status"
grep -qF "orbits: unknown option '--no-such-option'; see orbits --help" err || fail "an unknown option: $(cat err)"
"$windows" --frontend=headless --script "$here/tests/scenarios/fault.keys" $(cat "$here/tests/scenarios/fault.args" 2>/dev/null) >out 2>err
status=$?
[ $status = "$(cat "$here/tests/scenarios/fault.status" 2>/dev/null || echo 0)" ] ||
  fail "the run-time error scenario: exit status $status"
echo "ok   exit statuses 1 and 2"

# --- A full disk: the CSV file cannot be written; the program ends in order.
if [ "$(id -u)" = 0 ] && mkdir -p "$full" && mount -t tmpfs -o size=64k tmpfs "$full" 2>/dev/null; then
  for side in linux windows; do
    program=$linux
    [ $side = windows ] && program=$windows
    find "$full" -mindepth 1 -delete
    printf '9\n0\n0\n' | "$program" --steps 20000 --csv "$full/полный.csv" >/dev/null 2>"$side.err"
    echo $? >"$side.status"
  done
  release_tmpfs "$full"
  [ "$(cat windows.status)" = 3 ] || fail "a full disk: exit status $(cat windows.status), expected 3"
  cmp -s linux.err windows.err || fail "a full disk: standard error is $(cat windows.err), not $(cat linux.err)"
  echo "ok   a full disk: exit status 3, the file and the reason named"
else
  echo "skip a full disk: no small tmpfs can be mounted here"
fi

# --- Ctrl+C and the console's close in a console (wine's, in a tmux pane):
# the program ends in order, its CSV and physics files whole and as long as
# each other.  Ctrl+C's status is Windows' own, STATUS_CONTROL_C_EXIT (its
# low byte, 58, as wine tells it).
ended_in_order() {  # $1: what ended it
  [ "$(tail -c 1 "$work/signals/run.csv" | od -An -c | tr -d ' ')" = '\n' ] ||
    fail "$1: the CSV file ends within a row"
  [ "$(wc -l <"$work/signals/run.csv")" -gt 10 ] || fail "$1: the CSV file holds no run"
  [ "$(wc -l <"$work/signals/run.csv")" = "$(wc -l <"$work/signals/run.physics.csv")" ] ||
    fail "$1: the CSV and physics files are not as long as each other"
}
pane_rows() { [ -f "$work/signals/run.csv" ] && [ "$(wc -l <"$work/signals/run.csv")" -gt 100 ]; }
pane_done() { [ -s "$work/signals/status" ]; }
wine_gone() { ! pgrep -f "orbits.exe --frontend=headless --script signals.keys" >/dev/null; }
if command -v tmux >/dev/null; then
  mkdir -p "$work/signals"
  cd "$work/signals" || exit 1
  printf '9\n0\n0\n' >signals.keys
  run="exec $windows --frontend=headless --script signals.keys --speed 200 --csv run.csv >out 2>err"
  tmux -L "orbits-windows-$$" new-session -d -x 100 -y 30 "sh -c '$run'; echo \$? >status; sleep 60"
  await 60 "Ctrl+C: the run wrote no rows" pane_rows
  tmux -L "orbits-windows-$$" send-keys C-c
  await 30 "Ctrl+C did not end the program" pane_done
  tmux -L "orbits-windows-$$" kill-server
  [ "$(cat status)" = 58 ] || fail "Ctrl+C: exit status $(cat status), expected 58"
  ended_in_order "Ctrl+C"
  rm -f run.csv run.bodies.csv run.physics.csv status
  tmux -L "orbits-windows-$$" new-session -d -x 100 -y 30 "$run"
  await 60 "the console's close: the run wrote no rows" pane_rows
  tmux -L "orbits-windows-$$" kill-server
  await 30 "the console's close did not end the program" wine_gone
  ended_in_order "the console's close"
  echo "ok   Ctrl+C and the console's close end the program in order"
else
  echo "skip Ctrl+C and the console's close: no tmux"
fi

# --- The window: the first session of the README, on a private X server.
start_x
cd "$work" || exit 1
start_orbits --scale 1 --speed 2000
answer 9
answer 1
answer 0
wait_plot
press Pause
wait_still held
days=$(shot_days "$work/held.png")
[ -n "$days" ] || fail "the held plot's day counter cannot be read"
# Two days a step: the Linux program's picture after as many steps, which
# the window shows but for the pause's notice over rows 2-4.
printf '9\n1\n0\n' | "$linux" --frontend=headless --steps $((days / 2)) --canvas-dump "$work/linux.png" \
  >/dev/null 2>&1
for picture in held linux; do
  convert "$work/$picture.png" -crop 640x480+0+0 +repage -fill black -draw 'rectangle 0,32 639,79' \
    "$work/$picture.masked.png"
done
pixels=$(differing "$work/held.masked.png" "$work/linux.masked.png")
[ "$pixels" = 0 ] || fail "the window's plot after $((days / 2)) steps differs from the headless dump in $pixels pixels"
type_text " "
type_text " "
wait_end 20 "the space bar"
[ "$status" -eq 0 ] || fail "exit status $status after the space bar"
# The space bar's beep, through SDL's disk audio: a square wave was written.
python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); sys.exit(0 if d.strip(b"\0") else 1)' \
  "$work/audio.raw" 2>/dev/null || fail "the space bar's beep wrote no sound"
echo "ok   the window: the first session, the plot after $((days / 2)) steps as the headless dump, the beep, the space bar's end"

# No sound device (wine's own ALSA driver finds none): the beep is silent
# and the program says so in one line, besides what wine's driver prints.
audio_driver="machine's"
start_orbits --scale 1
audio_driver=""
answer 2
answer 1
answer 0
wait_plot
type_text " "
wait_end 20 "the space bar without sound"
[ "$status" -eq 0 ] || fail "without sound: exit status $status after the space bar"
[ "$(grep -v '^ALSA lib ' "$work/err")" = "orbits: no sound device, beeps are silent" ] ||
  fail "without sound: standard error is not the one line: $(cat "$work/err")"
echo "ok   no sound device: the one line, and the space bar still ends the program"

# The desktop program opens its window by itself; its close button ends it.
(exec "$runner/orbitsw" >"$work/out" 2>"$work/err") &
orbits_pid=$!
await 30 "orbitsw.exe showed no window" window_serving
close_window
wait_end 20 "the close button"
[ "$status" -eq 0 ] || fail "orbitsw.exe: exit status $status after the close button"
echo "ok   orbitsw.exe: its window without --frontend, closed by its button"
echo "PASS: the Windows programs"
