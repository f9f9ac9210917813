#!/bin/sh
# The orbit plot in a terminal: braille cells in the bodies' colours on the
# blue axes, the day counter counting, a zoom, and the space bar's end.
set -u
orbits=$1
. "$(dirname "$0")/terminal_common.inc"

braille=$(printf '\342[\240-\243][\200-\277]')  # U+2800..U+28FF in UTF-8
braille_count() { LC_ALL=C grep -o "$braille" | wc -l; }

# Paced, so that the picture looked at is one of the first 16 000 steps:
# every outer planet has left the x axis by step 200, and the outer orbits
# leave rows free away from the middle until well after step 16 000.
fresh_screen
run "'$orbits' --frontend=terminal --math=exact-reference --speed 200; echo EXIT=\$?"
wait_for '^ ЧИСЛО ПЛАНЕТ =\?'
keys 9 Enter 1 Enter 0 Enter
wait_for '^ +[0-9]+ ДЕНЬ'
expect_taken_over 0
first=$(days)
wait_days_beyond "$first"
wait_days_beyond 400
tm capture-pane -p -t T >"$work/plain"
tm capture-pane -p -e -t T >"$work/colours"
[ "$(counter <"$work/plain")" -le 32000 ] || fail "the picture is of a step after 16 000: the pace was not kept"

# The axes cross the middle: a row of braille from edge to edge, and the y
# axis in column 41 of every row but the day counter's, in blue.
full_rows=0
for row in 14 15 16; do
  [ "$(sed -n "${row}p" "$work/plain" | braille_count)" -ge 80 ] && full_rows=$((full_rows + 1))
done
[ "$full_rows" -ge 1 ] || fail "no x axis across the middle rows"
[ "$(sed 1d "$work/plain" | grep -c '^ *⡇ *$')" -ge 3 ] || fail "no y axis away from the orbits"
esc=$(printf '\033')
grep -q "${esc}\[34m⡇" "$work/colours" || fail "the y axis is not blue"
# The inner planets crowd the centre at this scale; the outer ones show:
# Jupiter 5, Saturn 4, Uranus 2 and Pluto -1, drawn as 15.
for colour in 35 31 32 97; do
  [ "$(LC_ALL=C grep -o "${esc}\[${colour}m$braille" "$work/colours" | wc -l)" -ge 1 ] ||
    fail "no braille in ANSI colour $colour"
done

# A zoom clears the picture and draws it again at the larger scale; the day
# counter goes on from where it stood.
second=$(days)
counter_goes_on() {
  now=$(days)
  [ -n "$now" ] || return 1
  [ "$now" -ge "$second" ] || fail "the day counter went back after the zoom: $second days, then $now"
  [ "$now" -gt $((second + 200)) ]
}
keys ,
await 20 "the day counter stood still after the zoom" counter_goes_on
keys Space
expect_restored 0
[ "$(screen | grep -c ДЕНЬ)" = 0 ] || fail "the plot's text left on the shell's screen"
echo "terminal plot: ok"
