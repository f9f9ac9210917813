#!/bin/sh
# The web build's tests: the headless program under node on every scenario
# (both arithmetics), then the page in Chromium against the native program.
#   tests/web/run.sh NATIVE_ORBITS BUILD_WEB
set -eu
native=$(realpath "$1")
web=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '#!/bin/sh\nexec node --no-experimental-fetch "%s/orbits.js" "$@"\n' "$web" >"$work/orbits"
chmod +x "$work/orbits"
"$here/../run_scenarios.sh" "$work/orbits" "$here/../scenarios"
ORBITS_SCENARIO_ARGS=--math=exact-reference "$here/../run_scenarios.sh" "$work/orbits" "$here/../scenarios"
node "$here/page_test.mjs" "$native" "$web/site" "$here/../scenarios"
node "$here/speed.mjs" "$native" "$web/site"
