#!/bin/sh
# A run-time error in the desktop window: the Earth typed onto the Sun's
# place, so the first step divides by the distance 0.  The window then shows
# the report in the top row of the blank text screen, with the code in plain
# words below it and in the title, until a key or the close button; the
# report and those words are on standard error too, and the exit status is 1.
set -u
. "$(dirname "$0")/window_helpers.inc"
start_x

edit_earth_onto_sun() {
  answer 3          # planets
  answer 0          # the table
  answer 1          # change the set-up
  answer 0          # no planet moved
  answer 1          # change a body
  answer 4          # the Earth
  answer 1,0,0,0,0  # mass 1, at the Sun's place, at rest
  answer 0          # no further body
}

# The report's cells show glyph pixels and every other pixel of the window is
# black: the check for picture $1.
report_drawn() {
  convert "$1" -depth 8 "rgb:$work/report.rgb" || fail "cannot read the picture"
  python3 - "$work/report.rgb" "$report" <<'PY'
import sys
raw = open(sys.argv[1], "rb").read()
report = sys.argv[2]
if len(raw) != 640 * 480 * 3:
    sys.exit(f"the window is {len(raw) // 3} pixels, not 640 x 480")
lit = lambda x, y: raw[3 * (y * 640 + x): 3 * (y * 640 + x) + 3] != b"\0\0\0"
for column in range(80):
    inked = any(lit(8 * column + dx, 40 + dy) for dx in range(8) for dy in range(16))
    wanted = column < len(report) and report[column] != " "
    if inked != wanted:
        sys.exit(f"column {column + 1} of the top row: {'ink' if inked else 'blank'}, report {report!r}")
# The window's own words: yellow, on the rows just below the report.
yellow = bytes((255, 255, 85))
pixel = lambda x, y: raw[3 * (y * 640 + x): 3 * (y * 640 + x) + 3]
if not any(pixel(x, y) == yellow for y in range(56, 72) for x in range(640)):
    sys.exit("no words in yellow below the report")
others = [(x, y) for y in list(range(40)) + list(range(56, 480)) for x in range(640)
          if lit(x, y) and not (y < 56 + 3 * 16 and pixel(x, y) == yellow)]
if others:
    sys.exit(f"{len(others)} pixels lit outside the report and the words below it, e.g. {others[0]}")
PY
}
report_written() {
  report=$(grep -E '^Error 11  at pgm-ctr: [0-9]+ ?$' "$work/err") &&
    grep -A1 -E '^Error 11  at pgm-ctr: ' "$work/err" | sed -n 2p |
      grep -q '^orbits: Error 11: division by zero: two bodies at one place'
}

# The report stands on standard error and in the window's top row, and
# stays there: a second later the window is still open.
expect_report() {
  await 20 "standard error does not hold the report and its words" report_written
  await 10 "the title does not tell the error" title_is "orbits - Error 11: division by zero - press any key to close"
  await_shot report 20 "the window does not show the report (see above)" report_drawn
  sleep 1
  kill -0 "$orbits_pid" 2>/dev/null || fail "the window closed by itself on the report"
}

# Dismissed by a key.
start_orbits --scale 1
edit_earth_onto_sun
expect_report
press x
wait_end 10
[ "$status" -eq 1 ] || fail "exit status $status after the report, not 1"

# Dismissed by the close button.
start_orbits --scale 1
edit_earth_onto_sun
expect_report
close_window
wait_end 10
[ "$status" -eq 1 ] || fail "exit status $status after closing on the report, not 1"

echo "PASS: window fault"
