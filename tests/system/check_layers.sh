#!/bin/sh
# tools/check-layers on a small tree: each include against the one layer
# table (cmake/layers.cmake), and the file, line and rule named for every one
# that breaks it: a leaf front-end never includes another, a room never one
# above it.
set -u
check=$2/tools/check-layers
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# FILE INCLUDE EXPECTED: EXPECTED is "ok", or the text the check must print.
while IFS='|' read -r file include expected; do
  [ -n "$file" ] || continue
  rm -rf "$work/src"
  mkdir -p "$work/src/$(dirname "$file")"
  # The include on line 3, after a comment and a system header.
  printf '// a file\n#include <vector>\n#include "%s"\n' "$include" > "$work/src/$file"
  "$check" "$work/src" > "$work/out" 2>&1
  status=$?
  if [ "$expected" = ok ]; then
    [ "$status" -eq 0 ] || fail "$file including $include: refused: $(cat "$work/out")"
    [ -s "$work/out" ] && fail "$file including $include: output $(cat "$work/out")"
  else
    [ "$status" -ne 0 ] || fail "$file including $include: passed"
    grep -qxF -- "$expected" "$work/out" || fail "$file including $include: printed $(cat "$work/out")"
  fi
done <<'EOF'
console/text.cpp|canvas/canvas.h|ok
console/text.cpp|machine/machine.h|ok
console/text.cpp|console/templates.h|ok
core/fast/kernel.cpp|core/simulation.h|ok
core/fast/kernel.cpp|kernel.h|ok
app/entry.cpp|dialogue/dialogue.h|ok
frontends/window/window.cpp|frontends/run/session.h|ok
frontends/run/session.h|app/run_monitor.h|ok
main.cpp|dialogue/dialogue.h|ok
canvas/canvas.h|console/machine.h|canvas/canvas.h:3: #include "console/machine.h": canvas/ may include only canvas/, machine/
machine/numeric.h|core/fault_site.h|machine/numeric.h:3: #include "core/fault_site.h": machine/ may include only machine/
core/program.h|console/console.h|core/program.h:3: #include "console/console.h": core/ may include only core/, machine/
program/program.h|dialogue/dialogue.h|program/program.h:3: #include "dialogue/dialogue.h": program/ may include only program/, console/, canvas/, core/, machine/
presentation/plot.cpp|dialogue/dialogue.h|presentation/plot.cpp:3: #include "dialogue/dialogue.h": presentation/ may include only presentation/, program/, console/, canvas/, core/, machine/
frontends/platform/files.cpp|presentation/presentation.h|frontends/platform/files.cpp:3: #include "presentation/presentation.h": frontends/platform/ may include only frontends/platform/
frontends/window/window.cpp|frontends/terminal/terminal.h|frontends/window/window.cpp:3: #include "frontends/terminal/terminal.h": frontends/window/ may include only frontends/window/, frontends/run/, frontends/help/, frontends/outputs/, frontends/platform/, app/, presentation/, dialogue/, program/, console/, canvas/, core/, machine/
frontends/web/page_keys.cpp|frontends/headless/key_script.h|frontends/web/page_keys.cpp:3: #include "frontends/headless/key_script.h": frontends/web/ may include only frontends/web/, frontends/run/, frontends/help/, frontends/outputs/, frontends/platform/, app/, presentation/, dialogue/, program/, console/, canvas/, core/, machine/
frontends/outputs/csv_export.cpp|frontends/run/session.h|frontends/outputs/csv_export.cpp:3: #include "frontends/run/session.h": frontends/outputs/ may include only frontends/outputs/, frontends/platform/, app/, presentation/, dialogue/, program/, console/, canvas/, core/, machine/
frontends/run/session.cpp|frontends/launch/launch.h|frontends/run/session.cpp:3: #include "frontends/launch/launch.h": frontends/run/ may include only frontends/run/, frontends/help/, frontends/outputs/, frontends/platform/, app/, presentation/, dialogue/, program/, console/, canvas/, core/, machine/
frontends/common/session.cpp|machine/machine.h|frontends/common/session.cpp: its folder has no row in the layer table (cmake/layers.cmake)
core/catalogue.cpp|../console/console.h|core/catalogue.cpp:3: #include "../console/console.h": core/ may include only core/, machine/
web/web.cpp|machine/machine.h|web/web.cpp: its folder has no row in the layer table (cmake/layers.cmake)
EOF
echo "check-layers: ok"
