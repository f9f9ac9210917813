#!/bin/sh
# Bad input gets a clear answer: unreadable keys and wrong options are refused
# with one line and status 2 before the program starts, keys that end while
# the program goes on are noted once, and a long script costs about its size.
set -u
orbits=$(realpath "$1")
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*" >&2; [ -f err ] && sed 's/^/  stderr: /' err >&2; exit 1; }

# Waits up to $1 seconds for the shell condition $2.
wait_for() {
  n=$(( $1 * 10 ))
  while [ "$n" -gt 0 ]; do
    eval "$2" && return 0
    n=$((n - 1))
    sleep 0.1
  done
  return 1
}

# refused WHAT TEXT -- the status is 2, standard output empty, and standard
# error one line holding TEXT.
refused() {
  what=$1 text=$2 status=$3
  [ "$status" -eq 2 ] || fail "$what: exit status $status, not 2"
  [ -s out ] && fail "$what: the program started"
  [ "$(wc -l < err)" -eq 1 ] || fail "$what: not one line on standard error"
  grep -qF -- "$text" err || fail "$what: standard error lacks '$text'"
}

mkdir folder
printf '3\n0\n0\n' > keys
{ printf '3\n0\n0\n'; head -c 200000 /dev/zero | tr '\0' 1; printf '\n{wait 5}\n{nope}\n'; } > late.keys

"$orbits" --frontend=headless --script folder >out 2>err </dev/null
refused "--script naming a folder" "cannot read the key script folder: Is a directory" $?
"$orbits" --frontend=headless --script missing.keys >out 2>err </dev/null
refused "--script naming no file" "cannot read the key script missing.keys: No such file or directory" $?
"$orbits" --frontend=headless >out 2>err <folder
refused "a folder on standard input" "cannot read the keys from standard input: Is a directory" $?
"$orbits" --frontend=headless >out 2>err <&-
refused "standard input closed" "standard input is closed" $?
"$orbits" --steps 10 >out 2>err <&-
refused "standard input closed, no --frontend" "standard input is closed" $?
"$orbits" --frontend=headless --script late.keys --steps 10 >out 2>err
refused "a bad word late in the script" "unknown braced word '{nope}' at late.keys, line 6, column 1" $?

# A wrong option: its reason and the way to the help, not the help itself.
for option in "--steps=0" "--steps= 7" "--steps=7 " "--speed=1e-10" "--speed=nan" "--scale= 2" "--bogus"; do
  "$orbits" --frontend=headless --script keys "$option" >out 2>err
  refused "$option" "; see orbits --help" $?
done

# The keys end during the run, without --steps: one line says the program
# goes on, and it does.  Table mode, paced: a report every 100 steps.
"$orbits" --frontend=headless --script keys --speed 4000 >out 2>err &
pid=$!
wait_for 60 'grep -q "keys have ended during the run" err' || fail "no note that the run goes on"
reports=$(grep -c "ВРЕМЯ =" out)
wait_for 60 '[ "$(grep -c "ВРЕМЯ =" out)" -ge $((reports + 3)) ]' || fail "the run did not go on after its keys ended"
kill -0 "$pid" 2>/dev/null || fail "the run ended with its keys"
kill "$pid"
wait "$pid" 2>/dev/null
pid=""
[ "$(grep -c "keys have ended" err)" -eq 1 ] || fail "the note is not one line"
grep -q "Ctrl+C" err || fail "the note does not say how to end the run"

# With --steps the run ends by itself: no note.
"$orbits" --frontend=headless --script keys --steps 300 >out 2>err
[ $? -eq 0 ] || fail "--steps 300: exit status not 0"
grep -q "keys have ended" err && fail "a note although --steps ends the run"

# The keys end during a planet move (to 90 degrees): noted, also with --steps,
# which does not end a move; the move ends and so does the program, at the
# question after it.
printf '3\n0\n1\n1\n4\n90\n' > move.keys
for steps in "" "--steps=5"; do
  # shellcheck disable=SC2086
  timeout 120 "$orbits" --frontend=headless --script move.keys $steps >out 2>err
  [ $? -eq 0 ] || fail "planet move $steps: exit status not 0"
  [ "$(grep -c "keys have ended during a planet move" err)" -eq 1 ] || fail "planet move $steps: no one-line note"
done

# A long script is kept as its bytes, from a file and from a pipe alike (it
# once cost about 42 bytes a key).  The growth of the largest resident size
# over a short script's is bounded by a few times the script's size.  (The
# script is made and piped outside Python, whose own size the children's
# largest resident size takes in.)
size=20000000
{ cat keys; head -c "$size" /dev/zero | tr '\0' x; } > big.keys
python3 - "$orbits" "$size" <<'PY' || fail "a long script costs too much memory"
import os, subprocess, sys
orbits, size = sys.argv[1], int(sys.argv[2])
def peak(args, source=None):
    feeder = subprocess.Popen(["cat", source], stdout=subprocess.PIPE) if source else None
    child = subprocess.Popen([orbits, "--frontend=headless", "--steps", "10", *args],
                             stdin=feeder.stdout if feeder else subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    if feeder:
        feeder.stdout.close()
        feeder.wait()
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = 0  # reaped here
    if status != 0:
        sys.exit(f"{args}: exit status {status}")
    return usage.ru_maxrss * 1024
base = peak(["--script", "keys"])
for how, args, source in (("file", ["--script", "big.keys"], None), ("pipe", [], "big.keys")):
    grown = peak(args, source) - base
    print(f"{how}: the resident size grew by {grown / size:.2f} bytes a key")
    if grown > 8 * size:
        sys.exit(f"{how}: the resident size grew by {grown} bytes for {size} keys")
PY
echo "PASS: headless input"
