#!/bin/sh
# 10 MB pasted into the terminal during a plot run: the key buffer keeps a
# few keys and drops the rest, telling so over the picture; the program's
# memory stays small, and a space bar typed after the paste ends the run
# within seconds, as if nothing had been pasted.
set -u
orbits=$1
. "$(dirname "$0")/terminal_common.inc"

# Resident memory bound: the program holds two screens and the font; the
# paste itself must not stay in memory.
kMaxResidentKb=65536
# A sanitizer's build takes each key many times slower, and its allocator
# keeps what is freed for a while, on purpose: it gets a tenth of the paste
# and no memory bound.
pasted=10000000
sanitized=no
if ldd "$orbits" 2>/dev/null | grep -q 'libasan'; then
  pasted=1000000
  sanitized=yes
fi

fresh_screen
run "'$orbits' --frontend=terminal --speed 500; echo EXIT=\$?"
wait_for '^ ЧИСЛО ПЛАНЕТ =\?'
keys 9 Enter 1 Enter 0 Enter
wait_run_goes_on
pid=$(pgrep -n -f -- "--frontend=terminal --speed 500") || fail "the program's process was not found"

head -c "$pasted" /dev/zero | tr '\0' x >"$work/paste"
tm load-buffer "$work/paste"
tm paste-buffer -t T
resident() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null; }
peak=0
note_peak() {
  now=$(resident)
  [ -n "$now" ] && [ "$now" -gt "$peak" ] && peak=$now
  return 0
}
# The drops are told while they go on, and for a moment after the last:
# once the notice is gone, and as many bytes have been read, the whole
# paste has been read.
told() { note_peak; shows 'keys dropped'; }
read_bytes() { awk '/^rchar:/ { print $2 }' "/proc/$pid/io" 2>/dev/null || echo 0; }
untold() { note_peak; ! shows 'keys dropped' && [ "$(read_bytes)" -ge "$pasted" ]; }
await 60 "the dropped keys were never told" told
await 120 "the program did not read the paste" untold
if [ "$sanitized" = yes ]; then
  echo "a sanitizer build: resident memory reached $peak kB, not bounded"
else
  [ "$peak" -le "$kMaxResidentKb" ] || fail "resident memory reached $peak kB during the paste"
fi
ended_at=$(($(date +%s) + 10))
keys Space
expect_restored 0
[ "$(date +%s)" -le "$ended_at" ] || fail "the space bar after the paste took more than 10 s"
echo "terminal paste: ok (resident memory at most $peak kB)"
