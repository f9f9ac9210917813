#!/bin/sh
# tools/check-layers on a small tree: the headers of the operating system
# are included by the platform's files alone (the model, the mains and every
# other front-end room are refused, with the file, line and header named).
set -u
check=$2/tools/check-layers
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# FILE HEADER EXPECTED: EXPECTED is "ok", or the text the check must print.
while IFS='|' read -r file header expected; do
  [ -n "$file" ] || continue
  rm -rf "$work/src"
  mkdir -p "$work/src/$(dirname "$file")"
  # The header on line 3, after a comment and a standard header.
  printf '// a file\n#include <vector>\n#  include <%s>\n' "$header" > "$work/src/$file"
  "$check" "$work/src" > "$work/out" 2>&1
  status=$?
  if [ "$expected" = ok ]; then
    [ "$status" -eq 0 ] || fail "$file including <$header>: refused: $(cat "$work/out")"
    [ -s "$work/out" ] && fail "$file including <$header>: output $(cat "$work/out")"
  else
    [ "$status" -ne 0 ] || fail "$file including <$header>: passed"
    grep -qxF -- "$expected" "$work/out" || fail "$file including <$header>: printed $(cat "$work/out")"
  fi
done <<'EOF'
frontends/platform/files_posix.cpp|unistd.h|ok
frontends/platform/files_posix.cpp|sys/stat.h|ok
frontends/platform/files_windows.cpp|windows.h|ok
frontends/terminal/terminal.cpp|csignal|ok
frontends/run/session.cpp|thread|ok
frontends/terminal/terminal.cpp|poll.h|frontends/terminal/terminal.cpp:3: #include <poll.h>: only frontends/platform/ may include the system headers
frontends/terminal/terminal_session.cpp|termios.h|frontends/terminal/terminal_session.cpp:3: #include <termios.h>: only frontends/platform/ may include the system headers
frontends/outputs/output_files.cpp|sys/stat.h|frontends/outputs/output_files.cpp:3: #include <sys/stat.h>: only frontends/platform/ may include the system headers
frontends/headless/signal_stop.cpp|semaphore.h|frontends/headless/signal_stop.cpp:3: #include <semaphore.h>: only frontends/platform/ may include the system headers
frontends/window/window.cpp|signal.h|frontends/window/window.cpp:3: #include <signal.h>: only frontends/platform/ may include the system headers
frontends/launch/frontend_choice.cpp|unistd.h|frontends/launch/frontend_choice.cpp:3: #include <unistd.h>: only frontends/platform/ may include the system headers
frontends/outputs/csv_export.cpp|windows.h|frontends/outputs/csv_export.cpp:3: #include <windows.h>: only frontends/platform/ may include the system headers
machine/screen_lock.cpp|pthread.h|machine/screen_lock.cpp:3: #include <pthread.h>: only frontends/platform/ may include the system headers
main.cpp|fcntl.h|main.cpp:3: #include <fcntl.h>: only frontends/platform/ may include the system headers
EOF
echo "check-layers: system headers ok"
