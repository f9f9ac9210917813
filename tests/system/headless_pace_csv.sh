#!/bin/sh
# The pace and the CSV export, headless: a paced run gives the same
# transcript, the CSV rows agree with the table reports, bad files are refused.
set -eu
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

printf '9\n0\n0\n' > keys
"$bin" --frontend=headless --script keys --steps 400 > plain.out
start=$(date +%s.%N)
"$bin" --frontend=headless --script keys --steps 400 --speed 200 > paced.out
end=$(date +%s.%N)
cmp plain.out paced.out || { echo "a paced run printed something else"; exit 1; }
python3 - "$start" "$end" <<'PY'
import sys
took = float(sys.argv[2]) - float(sys.argv[1])
# 400 steps at 200 a second: about 2 s (wide bounds for a shared machine).
if not 1.6 <= took <= 8.0:
    sys.exit(f"400 steps at --speed 200 took {took:.2f} s")
PY

printf '3\n0\n0\n' > keys3
"$bin" --frontend=headless --script keys3 --steps 1000 --csv run.csv > table.out
python3 - <<'PY'
import csv
rows = list(csv.DictReader(open("run.csv")))
assert len(rows) == 1001, len(rows)
assert [int(r["step"]) for r in rows] == list(range(0, 1001))
names = ["СОЛНЦЕ", "МЕРКУРИЙ", "ВЕНЕРА", "ЗЕМЛЯ"]
lines = open("table.out", encoding="utf-8").read().split("\n")
reports = [i for i, l in enumerate(lines) if l.startswith("      ВРЕМЯ =")]
assert len(reports) == 10, len(reports)
def fmt(v):
    # the table's three decimals, half away from zero on the value's digits
    from decimal import Decimal, ROUND_HALF_UP
    return str(Decimal(repr(float(v))).quantize(Decimal("0.001"), rounding=ROUND_HALF_UP))
for n, at in enumerate(reports, start=1):
    row = rows[100 * n]
    seconds = lines[at].split("=")[1].split()[0]
    assert float(seconds) == float(row["seconds"]), (seconds, row["seconds"])
    assert lines[at].split("ИДЕТ")[1].split()[0] == str(int(float(row["days"])))
    for b, name in enumerate(names, start=1):
        fields = lines[at + 1 + b][8:]
        shown = [fields[0:15], fields[15:30], fields[30:43], fields[43:56]]
        for key, text in zip(("shownX", "shownY", "shownVx", "shownVy"), shown):
            assert fmt(row[f"{key}_{b}"]) == text.strip().replace("-0.000", "0.000") or \
                   fmt(row[f"{key}_{b}"]) == text.strip(), (n, name, key, row[f"{key}_{b}"], text)
        # SI and shown units agree
        assert abs(float(row[f"x_{b}"]) / 1e9 - float(row[f"shownX_{b}"])) <= 1e-6 * max(1, abs(float(row[f"shownX_{b}"])))
print("csv agrees with", len(reports), "reports")
PY

if "$bin" --frontend=headless --script keys3 --steps 10 --csv run.csv > /dev/null 2> err; then
  echo "an existing CSV file was overwritten without --force"; exit 1
fi
grep -q "exists" err
"$bin" --frontend=headless --script keys3 --steps 10 --csv run.csv --force > /dev/null
[ "$(wc -l < run.csv)" = 12 ]
if "$bin" --frontend=headless --script keys3 --steps 10 --csv "$work/no/such/dir/x.csv" > /dev/null 2> err; then
  echo "an unwritable CSV path was taken"; exit 1
fi
# A run that ends with a run-time error in its first step still leaves the
# header and the starting state.
printf '1\n0\n1\n0\n1\n2\n1,0,0,0,0\n0\n' > fault
if "$bin" --frontend=headless --script fault --csv fault.csv > /dev/null 2>&1; then
  echo "the fault run did not end with status 1"; exit 1
fi
[ "$(cat fault.csv)" = "step,seconds,days,x_1,y_1,vx_1,vy_1,shownX_1,shownY_1,shownVx_1,shownVy_1,x_2,y_2,vx_2,vy_2,shownX_2,shownY_2,shownVx_2,shownVy_2
0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0" ] ||
  { echo "the fault run's CSV is not the header and step 0:"; cat fault.csv; exit 1; }
# The pace holds from the run's first step: at the slowest pace the rows
# of step 0 and step 1 (taken before the first held key poll) are written,
# and no further one while the run is held.
printf '9\n1\n0\n' > plot
"$bin" --frontend=headless --script plot --speed 2.2e-10 --csv slow.csv > /dev/null 2>&1 &
slow=$!
tries=300
until [ -f slow.csv ] && [ "$(wc -l < slow.csv)" -ge 3 ]; do
  tries=$((tries - 1))
  [ "$tries" -gt 0 ] || { echo "the slow run never wrote its first rows"; kill $slow; exit 1; }
  sleep 0.1
done
sleep 1  # rows would follow at once if the first polls went unpaced
lines=$(wc -l < slow.csv)
kill -TERM $slow
wait $slow || true
[ "$lines" = 3 ] || { echo "the slow run wrote $lines lines, not the header and steps 0 and 1"; exit 1; }
echo "pace and CSV ok"
