#!/bin/sh
# tools/check-layers on a small tree: the headers of the operating system
# are included by the platform's files alone; the model, the mains and every
# other front-end room are refused, each with its file, line and header.
set -u
check=$2/tools/check-layers
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# FILE HEADER: each file holds a comment, a standard header, then HEADER.
make_tree() {
  rm -rf "$work/src"
  while IFS='|' read -r file header; do
    mkdir -p "$work/src/$(dirname "$file")"
    printf '// a file\n#include <vector>\n#  include <%s>\n' "$header" > "$work/src/$file"
  done
}

allowed='frontends/platform/files_posix.cpp|unistd.h
frontends/platform/signals_posix.cpp|sys/stat.h
frontends/platform/files_windows.cpp|windows.h
frontends/terminal/terminal.cpp|csignal
frontends/run/session.cpp|thread'
refused='frontends/terminal/terminal_session.cpp|termios.h
frontends/terminal/terminal_frame.cpp|poll.h
frontends/outputs/output_files.cpp|sys/stat.h
frontends/headless/signal_stop.cpp|semaphore.h
frontends/window/window.cpp|signal.h
frontends/launch/frontend_choice.cpp|unistd.h
frontends/outputs/csv_export.cpp|windows.h
machine/screen_lock.cpp|pthread.h
main.cpp|fcntl.h'

echo "$allowed" | make_tree
out=$("$check" "$work/src" 2>&1) || fail "the platform and standard headers refused: $out"
[ -z "$out" ] || fail "the platform and standard headers: output $out"

printf '%s\n%s\n' "$allowed" "$refused" | make_tree
out=$("$check" "$work/src" 2>&1) && fail "system headers outside the platform passed"
expected=$(echo "$refused" | sed 's/^\([^|]*\)|\(.*\)$/\1:3: #include <\2>: only frontends\/platform\/ may include the system headers/' | sort)
[ "$(echo "$out" | sort)" = "$expected" ] || fail "printed:
$out
instead of:
$expected"
echo "check-layers: system headers ok"
