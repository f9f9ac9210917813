#!/bin/sh
# What cmake --install puts in place: the program, its manual page, the
# desktop entry and the icon, where Debian looks for them; and the manual
# says what the program does (its options, keys, key-script words, exit
# statuses and version).
set -u
orbits=$(realpath "$1")
build=$(dirname "$orbits")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
bin=$root/usr/bin/orbits
man6=$root/usr/share/man/man6/orbits.6.gz
desktop=$root/usr/share/applications/orbits.desktop
for f in "$bin" "$man6" "$desktop"; do [ -f "$f" ] || fail "not installed: ${f#"$root"}"; done
[ -x "$bin" ] || fail "the installed program cannot be run"

# The version: the project's, in --version and in the manual's header.
project=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$project" ] || fail "no project version in the build"
[ "$("$bin" --version)" = "orbits $project" ] || fail "--version says '$("$bin" --version)', not 'orbits $project'"
zcat "$man6" | grep -q "^\.TH ORBITS 6 .*\"orbits $project\"" || fail "the manual's header lacks orbits $project"

LC_ALL=C MANWIDTH=80 man --warnings -l "$man6" >"$work/man.txt" 2>"$work/man.err" || fail "man cannot show the page"
[ -s "$work/man.err" ] && { cat "$work/man.err" >&2; fail "the page has roff warnings"; }
"$bin" --help >"$work/help.txt" || fail "--help failed"

# The options of --help are those the manual's OPTIONS describes, and the
# manual names no other anywhere.
sed -n 's/^  \(--[a-z][a-z-]*\).*/\1/p' "$work/help.txt" | sort >"$work/help.options"
sed -n '/^OPTIONS/,/^[A-Z]/s/^       \(--[a-z][a-z-]*\).*/\1/p' "$work/man.txt" | sort >"$work/man.options"
[ -s "$work/help.options" ] || fail "--help lists no option"
diff "$work/help.options" "$work/man.options" >"$work/options.diff" ||
  { cat "$work/options.diff" >&2; fail "the options of --help (<) and of the manual (>) differ"; }
grep -o -- '--[a-z][a-z-]*' "$work/man.txt" | sort -u | while read -r option; do
  grep -qx -- "$option" "$work/help.options" || fail "the manual names $option, which is no option"
done || exit 1
sed -n '/^OPTIONS/,/^[A-Z]/p' "$work/man.txt" | grep -q -- '--help, -h' || fail "the manual lacks -h"

# Every key that --help lists is in the manual's KEYS.
sed -n '/^KEYS/,/^[A-Z]/p' "$work/man.txt" >"$work/man.keys"
keys='Ctrl\+[A-Za-z0-9]+|Alt\+Enter|F[0-9]+|Esc|Enter|Backspace|Left|Pause|space bar'
grep -oE "$keys" "$work/help.txt" | sort -u | while read -r key; do
  grep -qF -- "$key" "$work/man.keys" || fail "the manual lacks the key $key"
done || exit 1

# The exit statuses of --help are those of the manual.
sed -n '/^Exit status:/,$s/^  \([0-9]\)  .*/\1/p' "$work/help.txt" >"$work/help.status"
sed -n '/^EXIT STATUS/,/^[A-Z]/s/^       \([0-9]\) .*/\1/p' "$work/man.txt" >"$work/man.status"
[ -s "$work/help.status" ] || fail "--help lists no exit status"
diff "$work/help.status" "$work/man.status" >/dev/null ||
  fail "exit statuses: --help has $(tr '\n' ' ' <"$work/help.status"), the manual $(tr '\n' ' ' <"$work/man.status")"

# Every braced word the manual gives is one the program takes in a key script.
for word in '{wait 3}' '{bs}' '{left}' '{esc}' '{f1}' '{f12}' '{break}' '{{'; do
  grep -qF -- "${word%% *}" "$work/man.txt" || fail "the manual lacks $word"
  printf '%s' "$word" | "$orbits" --frontend=headless >/dev/null 2>&1
  [ $? -ne 2 ] || fail "a key script of $word is refused"
done
printf '{nope}' | "$orbits" --frontend=headless >/dev/null 2>&1
[ $? -eq 2 ] || fail "a bad braced word is not refused, so the check above shows nothing"

# The desktop entry starts the installed program in its window and names an
# installed icon.
grep -qx 'Type=Application' "$desktop" || fail "the desktop entry is no application"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_line" = "orbits --frontend=window" ] || fail "Exec=$exec_line"
icon=$(sed -n 's/^Icon=//p' "$desktop")
png=$(find "$root/usr/share/icons/hicolor" -path "*/apps/$icon.png")
[ -n "$png" ] || fail "no icon $icon.png in the hicolor theme"
size=$(dirname "$(dirname "$png")")
size=${size##*/}
python3 - "$png" "$size" <<'PY' || fail "the icon is not a PNG of its folder's size $size"
import struct, sys
data = open(sys.argv[1], "rb").read(24)
width, height = struct.unpack(">II", data[16:24])
sys.exit(0 if data[:8] == b"\x89PNG\r\n\x1a\n" and f"{width}x{height}" == sys.argv[2] else 1)
PY
echo "installed files: ok"
