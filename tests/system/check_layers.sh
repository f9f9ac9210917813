#!/bin/sh
# tools/check-layers on a small tree: each include against the layer table,
# and the file, line and rule named for every one that breaks it.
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
frontends/window/window.cpp|frontends/common/session.h|ok
frontends/common/session.h|app/run_monitor.h|ok
main.cpp|dialogue/dialogue.h|ok
canvas/canvas.h|console/machine.h|canvas/canvas.h:3: #include "console/machine.h": canvas/ may include only canvas/, machine/
machine/numeric.h|core/fault_site.h|machine/numeric.h:3: #include "core/fault_site.h": machine/ may include only machine/
core/program.h|console/console.h|core/program.h:3: #include "console/console.h": core/ may include only core/, machine/
program/program.h|dialogue/dialogue.h|program/program.h:3: #include "dialogue/dialogue.h": program/ may include only program/, console/, canvas/, core/, machine/
presentation/plot.cpp|dialogue/dialogue.h|presentation/plot.cpp:3: #include "dialogue/dialogue.h": presentation/ may include only presentation/, program/, console/, canvas/, core/, machine/
frontends/common/run.cpp|presentation/presentation.h|frontends/common/run.cpp:3: #include "presentation/presentation.h": frontends/ may include only frontends/, app/, program/, console/, canvas/, core/, machine/
core/catalogue.cpp|../console/console.h|core/catalogue.cpp:3: #include "../console/console.h": core/ may include only core/, machine/
web/web.cpp|machine/machine.h|web/web.cpp: the folder web/ has no row in the layer table (tools/check-layers)
EOF
echo "check-layers: ok"
