"""Checks a CSV file of the run: it ends with a line feed, every row has the
header's column count, the steps count 0, 1, 2 ... and there are at least
MIN rows after the starting one.  Usage: whole_rows.py FILE MIN"""
import sys

path, least = sys.argv[1], int(sys.argv[2])
text = open(path, encoding="ascii").read()
if not text.endswith("\n"):
    sys.exit(f"{path} ends in the middle of a row: {text[-60:]!r}")
lines = text[:-1].split("\n")
columns = lines[0].count(",") + 1
for number, line in enumerate(lines[1:], start=0):
    fields = line.split(",")
    if len(fields) != columns or fields[0] != str(number):
        sys.exit(f"{path}: row {number} is {line[:60]!r}, not step {number} with {columns} columns")
if len(lines) - 2 < least:
    sys.exit(f"{path}: only {len(lines) - 2} rows after step 0, fewer than {least}")
