#!/bin/sh
# --csv-every N and the bodies file, headless: rows at steps 0, N, 2N ...
# the same as the full file's, row 0 the catalogue's starting state, the
# bodies with the masses the parameter editor left, and the refusals.
set -u
bin=$1
source_dir=$2
. "$(dirname "$0")/headless_work.inc"

run() {
  "$bin" --frontend=headless "$@" >out 2>err || fail "orbits $*: exit status $?"
}

printf '9\n0\n0\n' > nine
printf '3\n0\n0\n' > three

# 1. Nine planets, every step and every 7th: the sampled file holds the rows
#    of steps 0, 7, 14 ... of the full one, byte for byte; row 0 (also with
#    the default) is the catalogue's start: time 0, x and vy as listed, y and
#    vx 0, and the shown values, which no step has set yet, 0.
run --script nine --steps 100 --csv all.csv
run --script nine --steps 100 --csv-every 7 --csv sampled.csv
python3 - <<'PY' || fail "the sampled rows or row 0"
import struct
single = lambda v: struct.unpack("f", struct.pack("f", v))[0]
full = open("all.csv").read().split("\n")
sampled = open("sampled.csv").read().split("\n")
assert full[-1] == "" and sampled[-1] == "", "a row is not ended"
assert sampled[0] == full[0], "the header differs"
steps = [int(line.split(",")[0]) for line in full[1:-1]]
assert steps == list(range(0, 101)), steps[:5]
assert sampled[1:-1] == [full[1 + s] for s in range(0, 101, 7)], [l[:20] for l in sampled[1:4]]
# distance (10^9 m), speed (km/s) of bodies 1..10
catalogue = [(0, 0), (46, 58.97), (107.4, 35.29), (147.1, 30.28), (206.7, 26.488),
             (740.2, 13.707), (1352.7, 10.153), (2740.8, 7.105), (4455, 5.479), (4402.5, 6.145)]
header = full[0].split(",")
row = dict(zip(header, map(float, full[1].split(","))))
assert len(header) == 3 + 8 * 10, len(header)
assert row["seconds"] == 0 and row["days"] == 0, row
for i, (distance, speed) in enumerate(catalogue, start=1):
    want = {"x": single(distance * 1e9), "y": 0, "vx": 0, "vy": single(speed * 1000),
            "shownX": 0, "shownY": 0, "shownVx": 0, "shownVy": 0}
    for key, value in want.items():
        # the program rounds the decimal constant's product once; allow that
        assert abs(row[f"{key}_{i}"] - value) <= 1e-7 * abs(value), (i, key, row[f"{key}_{i}"], value)
PY

# 2. The bodies file beside it: one row per body of the run, the names as the
#    screen shows them, the plot's colours, the catalogue's masses.
python3 - "$source_dir" <<'PY' || fail "the bodies file of nine planets"
import csv, sys
rows = list(csv.reader(open("all.bodies.csv", encoding="utf-8")))
assert rows[0] == ["number", "name", "englishName", "massKg", "colour"], rows[0]
names = ["СОЛНЦЕ", "МЕРКУРИЙ", "ВЕНЕРА", "ЗЕМЛЯ", "МАРС", "ЮПИТЕР", "САТУРН", "УРАН", "НЕПТУН", "ПЛУТОН"]
english = ["Sun", "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"]
colours = [13, 12, 10, 9, 7, 5, 4, 2, 1, -1]
earth_masses = [333166, 0.0555, 0.816, 1, 0.1075, 318.1, 95.14, 14.54, 17.085, 0.0021]
assert len(rows) == 11, len(rows)
for i, row in enumerate(rows[1:]):
    assert row[:3] == [str(i + 1), names[i], english[i]] and int(row[4]) == colours[i], row
    mass = float(row[3])
    assert abs(mass - earth_masses[i] * 5.97e24) <= 2e-7 * mass, (row, earth_masses[i] * 5.97e24)
PY

# 3. After the parameter editor: the session that gives the Earth 2 Earth
#    masses and a new place.  Its bodies file has the new mass, exactly
#    twice the catalogue Earth's; row 0 has the new place and velocity.
args=$(cat "$source_dir/tests/scenarios/edit_session.args")
# shellcheck disable=SC2086
run --script "$source_dir/tests/scenarios/edit_session.keys" $args --csv-every 50 --csv edit.csv
cmp -s out "$source_dir/tests/scenarios/edit_session.out" || fail "the edit session's transcript changed"
python3 - <<'PY' || fail "the bodies file or row 0 after the parameter editor"
import csv
edited = list(csv.reader(open("edit.bodies.csv", encoding="utf-8")))
plain = list(csv.reader(open("all.bodies.csv", encoding="utf-8")))
assert len(edited) == 5, edited
assert edited[1:4] == plain[1:4], "the unedited bodies changed"
assert edited[4][:3] == ["4", "ЗЕМЛЯ", "Earth"] and edited[4][4] == "9", edited[4]
assert float(edited[4][3]) == 2 * float(plain[4][3]), (edited[4][3], plain[4][3])
lines = open("edit.csv").read().split("\n")[:-1]
assert [int(l.split(",")[0]) for l in lines[1:]] == [0, 50, 100], [l[:12] for l in lines]
row = dict(zip(lines[0].split(","), map(float, lines[1].split(","))))
for key, value in {"x_4": -1.6e9, "y_4": 149.6e9, "vx_4": -29800, "vy_4": 200}.items():
    assert abs(row[key] - value) <= 1e-7 * abs(value), (key, row[key], value)
PY

# 4. Bad counts are refused like the other numeric options: one line, status
#    2, no file made.
for value in 0 -3 x 2.5 "" 1e3 " 5" 99999999999999999999; do
  "$bin" --frontend=headless --script three --steps 10 --csv-every "$value" --csv bad.csv >out 2>err
  status=$?
  [ "$status" = 2 ] || fail "--csv-every '$value': exit status $status, expected 2"
  [ "$(wc -l <err)" = 1 ] && grep -q "^orbits: bad value '$value' for '--csv-every'.*; see orbits --help$" err ||
    fail "--csv-every '$value': not one line naming the option"
  [ -e bad.csv ] || [ -e bad.bodies.csv ] || [ -s out ] && fail "--csv-every '$value': the program started"
done

# 5. The bodies file obeys the CSV file's rules: an existing one is refused
#    without --force, before the CSV file is made, and kept; --force
#    overwrites it; a name without ".csv" gets ".bodies.csv" added; a
#    bodies file that cannot be made leaves no CSV file behind.
echo kept > r.bodies.csv
"$bin" --frontend=headless --script three --steps 10 --csv r.csv >out 2>err
status=$?
[ "$status" = 2 ] || fail "an existing bodies file: exit status $status, expected 2"
[ "$(cat err)" = "orbits: cannot write the bodies file r.bodies.csv: the file exists (use --force to overwrite it)" ] ||
  fail "an existing bodies file: not the line expected"
[ -e r.csv ] && fail "an existing bodies file: the CSV file was made"
[ "$(cat r.bodies.csv)" = kept ] || fail "an existing bodies file was changed"
run --script three --steps 10 --csv r.csv --force
[ "$(head -1 r.bodies.csv)" = "number,name,englishName,massKg,colour" ] || fail "--force did not overwrite the bodies file"
rm r.bodies.csv
"$bin" --frontend=headless --script three --steps 10 --csv r.csv >out 2>err
status=$?
[ "$status" = 2 ] && grep -q "^orbits: cannot write the CSV file r.csv: the file exists" err ||
  fail "an existing CSV file: status $status"
[ -e r.bodies.csv ] && fail "an existing CSV file: the bodies file was made"
run --script three --steps 10 --csv rows
[ "$(wc -l <rows.bodies.csv)" = 5 ] || fail "--csv rows: no rows.bodies.csv"
mkdir d.bodies.csv
"$bin" --frontend=headless --script three --steps 10 --csv d.csv >out 2>err
status=$?
[ "$status" = 2 ] && grep -q "^orbits: cannot write the bodies file d.bodies.csv: " err ||
  fail "a folder as the bodies file: status $status"
[ -e d.csv ] && fail "a folder as the bodies file: the CSV file was left"
echo kept > q.csv
ln -s q.csv q.bodies.csv
"$bin" --frontend=headless --script three --steps 10 --csv q.csv --force >out 2>err
status=$?
[ "$status" = 2 ] && grep -q "name one file" err || fail "a bodies file linked to the CSV file: status $status"
[ "$(cat q.csv)" = kept ] || fail "a bodies file linked to the CSV file: the file was changed"

echo "csv-every and bodies file ok"
