#!/bin/sh
# tools/setup: an unknown word gets the usage before anything is installed or
# built, `run` builds the program alone and starts it with the further
# arguments, `web` tells a port that is taken, and the install waits for a
# package lock that is held.  The tools it calls are stand-ins that log their arguments.
set -u
source_dir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; sed 's/^/  called: /' "$work/log" >&2 2>/dev/null; exit 1; }

mkdir -p "$work/tree/tools" "$work/tree/build" "$work/bin"
cp "$source_dir/tools/setup" "$work/tree/tools/setup"
for tool in apt-get cmake ctest dpkg-query sudo env; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/log"\n' "$tool" "$work" >"$work/bin/$tool"
done
# Every package installed already.
printf '#!/bin/sh\necho "dpkg-query $*" >>"%s/log"\nprintf "install ok installed"\n' "$work" >"$work/bin/dpkg-query"
printf '#!/bin/sh\necho "orbits $*" >>"%s/log"\n' "$work" >"$work/tree/build/orbits"
chmod +x "$work"/bin/* "$work/tree/build/orbits"
: >"$work/log"

for word in foo --help runs; do
  PATH=$work/bin:$PATH "$work/tree/tools/setup" "$word" >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "tools/setup $word: status $status, not 2"
  grep -q '^usage: tools/setup' "$work/err" || fail "tools/setup $word: no usage on standard error"
  [ -s "$work/log" ] && fail "tools/setup $word: tools were called before the usage"
done

# web takes only --no-serve and --port N.
for words in "--serve-elsewhere" "--port" "--port x" "--port 0" "--port 65536" "--no-serve --port"; do
  # shellcheck disable=SC2086  # the words apart
  PATH=$work/bin:$PATH "$work/tree/tools/setup" web $words >"$work/out" 2>"$work/err"
  [ $? -eq 2 ] || fail "tools/setup web $words: not refused with status 2"
  grep -q '^usage: tools/setup web' "$work/err" || fail "tools/setup web $words: no usage"
  [ -s "$work/log" ] && fail "tools/setup web $words: tools were called before the usage"
done

# A port that is taken is told before anything is built.
python3 -c 'import socket, sys
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen()
open(sys.argv[1] + ".part", "w").write(str(s.getsockname()[1]))
import os
os.rename(sys.argv[1] + ".part", sys.argv[1])
import time; time.sleep(120)' "$work/port" &
listener=$!
tries=0
until [ -s "$work/port" ]; do
  tries=$((tries + 1))
  [ "$tries" -lt 100 ] || { kill "$listener"; fail "the listener never took a port"; }
  sleep 0.1
done
port=$(cat "$work/port")
for tool in npm emcmake; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/log"\n' "$tool" "$work" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
PATH=$work/bin:$PATH "$work/tree/tools/setup" web --port "$port" >"$work/out" 2>"$work/err"
status=$?
kill "$listener"
[ "$status" -eq 1 ] || fail "tools/setup web --port $port (taken): status $status, not 1"
grep -q "port $port is taken" "$work/err" || fail "tools/setup web --port $port: the taken port not told: $(cat "$work/err")"
grep -qE '^(npm|emcmake|cmake)' "$work/log" && fail "tools/setup web --port $port: built before telling the port is taken"
: >"$work/log"

PATH=$work/bin:$PATH "$work/tree/tools/setup" run --frontend=terminal --speed 5 >"$work/out" 2>"$work/err" ||
  fail "tools/setup run: status $?"
grep -q '^cmake --build .*--target orbits' "$work/log" || fail "tools/setup run does not build the program alone"
! grep '^cmake --build' "$work/log" | grep -qv -- '--target orbits' || fail "tools/setup run builds more than the program"
grep -qx 'orbits --frontend=terminal --speed 5' "$work/log" || fail "tools/setup run does not start the program with its arguments"
grep -qE '^(ctest|apt-get)' "$work/log" && fail "tools/setup run installed or tested"
# The package lock held by another package manager (as at a fresh machine's
# boot): apt-get gives dpkg's lock a timeout, and a lock it fails on at once
# is waited for, and said so; any other failure of apt-get ends the set-up.
locked=$work/locked
mkdir -p "$locked"
printf '#!/bin/sh\necho "dpkg-query $*" >>"%s/log"\n' "$work" >"$locked/dpkg-query"  # nothing installed
# sudo and env pass the command on (env its settings too).
printf '#!/bin/sh\nexec "$@"\n' >"$locked/sudo"
printf '#!/bin/sh\nwhile [ "${1#*=}" != "$1" ]; do export "$1"; shift; done\nexec "$@"\n' >"$locked/env"
# apt-get: the lists' lock held for the first $held calls, then as $fail says.
cat >"$locked/apt-get" <<EOF2
#!/bin/sh
echo "apt-get \$*" >>"$work/log"
calls=\$(grep -c '^apt-get' "$work/log")
if [ "\$calls" -le "\$held" ]; then
  echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4321 (apt-get)" >&2
  exit 100
fi
[ -z "\$fail" ] && exit 0
echo "E: \$fail" >&2
exit 100
EOF2
chmod +x "$locked"/*
: >"$work/log"
held=1 fail="" PATH=$locked:$work/bin:$PATH "$work/tree/tools/setup" run >"$work/out" 2>"$work/err" ||
  fail "tools/setup run under a held lock: status $?: $(cat "$work/err")"
grep -q 'waiting for it' "$work/err" || fail "tools/setup did not say that it waits for the lock: $(cat "$work/err")"
[ "$(grep -c '^apt-get .*update' "$work/log")" -eq 2 ] || fail "the update was not tried again after the held lock"
grep -q '^apt-get .*install' "$work/log" || fail "nothing installed after the lock was given up"
! grep '^apt-get' "$work/log" | grep -qv -- '-o DPkg::Lock::Timeout=[1-9]' || fail "apt-get without a lock timeout"
grep -q '^orbits' "$work/log" || fail "the program did not start after the install"

: >"$work/log"
held=0 fail="Unable to locate package libsdl2-dev" PATH=$locked:$work/bin:$PATH "$work/tree/tools/setup" run \
  >"$work/out" 2>"$work/err" && fail "tools/setup run went on after apt-get failed"
grep -q 'Unable to locate package' "$work/err" || fail "apt-get's error not shown"
grep -q 'waiting' "$work/err" && fail "tools/setup waited on a failure that is no lock"
[ "$(grep -c '^apt-get' "$work/log")" -eq 1 ] || fail "apt-get tried again after a failure that is no lock"
grep -q '^orbits' "$work/log" && fail "the program started after a failed install"
echo "setup modes: ok"
