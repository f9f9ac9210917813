#!/bin/sh
# tools/setup: an unknown word gets the usage before anything is installed or
# built, and `run` builds the program alone and starts it with the further
# arguments.  The tools it calls are stand-ins that log their arguments.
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

# web takes only --no-serve.
PATH=$work/bin:$PATH "$work/tree/tools/setup" web --serve-elsewhere >"$work/out" 2>"$work/err"
[ $? -eq 2 ] || fail "tools/setup web --serve-elsewhere: not refused with status 2"
grep -q '^usage: tools/setup web' "$work/err" || fail "tools/setup web --serve-elsewhere: no usage"
[ -s "$work/log" ] && fail "tools/setup web --serve-elsewhere: tools were called before the usage"

PATH=$work/bin:$PATH "$work/tree/tools/setup" run --frontend=terminal --speed 5 >"$work/out" 2>"$work/err" ||
  fail "tools/setup run: status $?"
grep -q '^cmake --build .*--target orbits' "$work/log" || fail "tools/setup run does not build the program alone"
! grep '^cmake --build' "$work/log" | grep -qv -- '--target orbits' || fail "tools/setup run builds more than the program"
grep -qx 'orbits --frontend=terminal --speed 5' "$work/log" || fail "tools/setup run does not start the program with its arguments"
grep -qE '^(ctest|apt-get)' "$work/log" && fail "tools/setup run installed or tested"
echo "setup modes: ok"
