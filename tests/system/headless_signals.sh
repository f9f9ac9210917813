#!/bin/sh
# An end signal during a headless run ends it in order: the CSV file holds
# whole rows, every row the run queued is written, the screen dump of the end
# is there, and the process dies by the signal.  A paced run that is being
# held lets go at once; a second signal while the end hangs ends at once.
set -u
bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pid=""
helper=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  [ -n "$helper" ] && kill -KILL "$helper" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
fail() {
  echo "FAIL: $*"
  [ -s err ] && sed 's/^/  orbits stderr: /' err
  exit 1
}
. "$here/file_wait.inc"

printf '3\n0\n0\n' > table   # three planets, the table
printf '3\n1\n0\n' > plot    # the plot: the transcript stays empty until the end

# Starts orbits headless in the background with every signal at its default
# (a non-interactive shell starts background commands with SIGINT ignored).
start() {
  rm -f err
  env --default-signal "$bin" --frontend=headless "$@" 2>err &
  pid=$!
}

# Waits up to $1 s for orbits to end; sets $status.
wait_end() {
  tries=$(($1 * 10))
  while kill -0 "$pid" 2>/dev/null; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "orbits did not end within $1 s"
    sleep 0.1
  done
  wait "$pid"
  status=$?
  pid=""
}

# Waits up to 30 s until orbits catches SIGTERM and its program thread
# sleeps (held by the pacer).
wait_held() {
  tries=300
  while :; do
    caught=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$pid/status" 2>/dev/null)
    caught=${caught#????????}
    [ -n "$caught" ] && [ $((0x$caught & 0x4000)) -ne 0 ] &&
      grep -q '^State:[[:space:]]*S' "/proc/$pid/status" && break
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "orbits never caught SIGTERM while held by its pace"
    sleep 0.1
  done
}

# The process died by signal $1.
expect_death_by() {
  [ "$status" -gt 128 ] && [ "$(kill -l "$status")" = "$1" ] ||
    fail "SIG$1: exit status $status, not death by SIG$1"
}

# CSV file $1 holds the header and at least $2 whole rows after step 0, steps 0, 1, 2 ...
check_csv() {
  python3 "$here/whole_rows.py" "$1" "$2" || fail "SIG$signal: the CSV file is not whole"
}

# The signals that ask a run to end, well into the run.  The last row is the
# step whose day the plot shows at the end (or the step before it): no
# queued row is lost.
for signal in TERM INT HUP PIPE USR1 ALRM; do
  rm -f run.csv run.bodies.csv run.physics.csv screen.txt
  start --script plot --speed 3000 --csv run.csv --screen-dump screen.txt >/dev/null
  wait_size run.csv 70000 "$pid"
  kill -s "$signal" "$pid"
  wait_end 30
  expect_death_by "$signal"
  [ -s screen.txt ] || fail "SIG$signal: no screen dump: the program did not end in order"
  check_csv run.csv 100
  shown=$(sed -n 's/^ *\([0-9][0-9]*\) ДЕНЬ$/\1/p' screen.txt)
  written=$(tail -1 run.csv | cut -d, -f3)
  # The stop is seen at a printed text: after the last whole step, or
  # between the counter's number and its " ДЕНЬ", when the counter already
  # shows the step whose row would have come after it (two days later).
  [ -n "$shown" ] && { [ "$shown" = "$written" ] || [ "$shown" = "$((written + 2))" ]; } ||
    fail "SIG$signal: the plot shows day '$shown', the last CSV row is of day $written"
done

# A real broken pipe: the transcript goes to a reader that quits.
signal=PIPE
rm -f run.csv run.bodies.csv run.physics.csv screen.txt transcript
mkfifo transcript
head -c 1 transcript >/dev/null &
helper=$!
start --script table --speed 20000 --csv run.csv --screen-dump screen.txt >transcript
wait_end 60
helper=""
expect_death_by PIPE
[ -s screen.txt ] || fail "a broken pipe: no screen dump: the program did not end in order"
check_csv run.csv 100

# Held by a pace of one step in 1000 s, the run still ends at once.
signal=TERM
rm -f run.csv run.bodies.csv run.physics.csv screen.txt
start --script plot --speed 0.001 --csv run.csv --screen-dump screen.txt >/dev/null
wait_held
kill -s TERM "$pid"
wait_end 60
expect_death_by TERM
[ -s screen.txt ] || fail "the held run did not end in order"
check_csv run.csv 1

# The CSV goes into a pipe of one page that nobody empties, so the end in
# order hangs: SIGINT starts it (the transcript is written), SIGTERM ends the
# process at once.
rm -f rows rows.ready rows.full out
mkfifo rows
python3 - rows <<'PY' &
import fcntl, os, signal, sys, termios, time
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NONBLOCK)
fcntl.fcntl(fd, 1031, 4096)  # F_SETPIPE_SZ
probe = os.open(sys.argv[1], os.O_WRONLY | os.O_NONBLOCK)
open("rows.ready", "w").close()
deadline = time.monotonic() + 60
# Full: the run's rows came, and not one byte more goes in.
while time.monotonic() < deadline:
    if int.from_bytes(fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"), "little") > 0:
        try:
            os.write(probe, b"\n")
        except BlockingIOError:
            open("rows.full", "w").close()
            break
    time.sleep(0.05)
signal.pause()  # holds the pipe, unread, until the test ends
PY
helper=$!
wait_flag() {
  tries=300
  until [ -f "$1" ]; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "no $1 within 30 s"
    sleep 0.1
  done
}
wait_flag rows.ready
start --script plot --speed 2000 --csv rows --force >out
wait_flag rows.full
kill -s INT "$pid"
wait_size out 0 "$pid"
kill -s TERM "$pid"
wait_end 30
expect_death_by TERM
echo "headless signals: ok"
