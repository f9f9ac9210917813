#!/bin/sh
# The 9-planet orbit plot in the desktop window, under a private X server:
# the picture at scale 2 (whole pixels, axes in blue, bodies in their
# colours), F12's screenshot, the zoom keys, the space bar's end after the
# beep, and the beeps themselves from SDL's disk audio output.
set -u
. "$(dirname "$0")/window_helpers.inc"
start_x

# How far Jupiter's pixels (colour 5) reach across picture $1, in screen
# pixels.  The bodies drift together along y only (they all start moving
# that way), so the width across x is its orbit's.
jupiter_across() {
  convert "$1" -scale 640x480 -fill black +opaque '#AA00AA' -format '%@' info: 2>/dev/null |
    sed -n 's/^\([0-9]*\)x.*/\1/p'
}
# A zoom clears the picture and draws it again at the new scale; Jupiter
# goes round in 4 333 days, a third of the time between pictures.  Zoomed in by
# 1.25, it soon reaches beyond its width before; zoomed out by 1.2, it never
# again reaches as far as before.
zoomed_in_from() {  # $1 the shot before, $2 the picture now
  [ "$(jupiter_across "$2")" -gt $(($(jupiter_across "$work/$1.png") * 115 / 100)) ]
}
zoomed_out_from() {
  [ "$(jupiter_across "$2")" -lt $(($(jupiter_across "$work/$1.png") * 90 / 100)) ]
}
screen_saved() { grep -q "screen saved in" "$work/err"; }

# Paced, so that the run keeps a known time between the pictures; each is
# taken when the day counter shows that Saturn (10 760 days a year) has
# gone round at least once since the picture was last cleared.
start_orbits --scale 2 --speed 5000
answer 9
answer 1
answer 0
wait_plot
wait_days_beyond 12000 plot
press F12
await 10 "F12 saved no screenshot" screen_saved
press comma
await_shot zoom_seen 20 "',' did not zoom in" zoomed_in_from plot
since=$(shot_days "$work/zoom_seen.png")
[ -n "$since" ] || fail "the day counter cannot be read after ','"
wait_days_beyond $((since + 12000)) zoomed_in
press period
await_shot zoom_seen 20 "'.' did not zoom out" zoomed_out_from zoomed_in
since=$(shot_days "$work/zoom_seen.png")
[ -n "$since" ] || fail "the day counter cannot be read after '.'"
wait_days_beyond $((since + 12000)) zoomed_out
type_text " "
wait_end 10
[ "$status" -eq 0 ] || fail "exit status $status after the space bar"

ls "$work"/orbits-*.png >/dev/null 2>&1 || fail "F12 saved no screenshot in the current folder"
for name in plot zoomed_in zoomed_out; do
  convert "$work/$name.png" -depth 8 "rgb:$work/$name.rgb" || fail "cannot read $name.png"
  identify -format '%w %h\n' "$work/$name.png" > "$work/$name.size"
done
f12=$(ls "$work"/orbits-*.png | head -1)
convert "$f12" -depth 8 "rgb:$work/f12.rgb" && identify -format '%w %h\n' "$f12" > "$work/f12.size" ||
  fail "cannot read $f12"

python3 - "$work" <<'PY' || fail "the pictures or the sound are wrong (see above)"
import struct, sys
work = sys.argv[1]
palette = [(0,0,0),(0,0,0xAA),(0,0xAA,0),(0,0xAA,0xAA),(0xAA,0,0),(0xAA,0,0xAA),(0xAA,0x55,0),
           (0xAA,0xAA,0xAA),(0x55,0x55,0x55),(0x55,0x55,0xFF),(0x55,0xFF,0x55),(0x55,0xFF,0xFF),
           (0xFF,0x55,0x55),(0xFF,0x55,0xFF),(0xFF,0xFF,0x55),(0xFF,0xFF,0xFF)]
index = {c: i for i, c in enumerate(palette)}
problems = []

def load(name, scale):
    w, h = map(int, open(f"{work}/{name}.size").read().split())
    if (w, h) != (640 * scale, 480 * scale):
        problems.append(f"{name}: {w} x {h}, not {640*scale} x {480*scale}")
        return None
    raw = open(f"{work}/{name}.rgb", "rb").read()
    rgb = lambda x, y: tuple(raw[3 * (y * w + x): 3 * (y * w + x) + 3])
    picture = []
    for y in range(480):
        row = []
        for x in range(640):
            c = rgb(scale * x, scale * y)
            # Nearest scaling: every screen pixel is a whole scale x scale block.
            for dy in range(scale):
                for dx in range(scale):
                    if rgb(scale * x + dx, scale * y + dy) != c:
                        problems.append(f"{name}: pixel ({x},{y}) is not a whole block")
                        return None
            if c not in index:
                problems.append(f"{name}: colour {c} at ({x},{y}) is not in the palette")
                return None
            row.append(index[c])
        picture.append(row)
    return picture

def check_plot(name, picture):
    # The axes: a row and a column (pixel 239/240 and 319/320) in blue, but
    # where orbits cross them.
    rows = [sum(1 for x in range(640) if picture[y][x] == 1) for y in (239, 240)]
    columns = [sum(1 for y in range(480) if picture[y][x] == 1) for x in (319, 320)]
    if max(rows) < 480 or max(columns) < 360:
        problems.append(f"{name}: no blue axes (row {rows}, column {columns})")
    # One colour per body: 15 - 1.6 i rounded, the tenth -1 drawn as 15.
    seen = {c for row in picture for c in row}
    for colour in (13, 12, 10, 9, 7, 5, 4, 2, 1, 15):
        if colour not in seen:
            problems.append(f"{name}: no pixel in body colour {colour}")
    # The day counter: white glyph pixels in the top text row, left.
    if not any(picture[y][x] == 15 for y in range(16) for x in range(80)):
        problems.append(f"{name}: no day counter")

def extent(picture, colour):
    xs = [x for row in picture for x, c in enumerate(row) if c == colour]
    return max(xs) - min(xs) if xs else 0

pictures = {}
for name, scale in (("plot", 2), ("zoomed_in", 2), ("zoomed_out", 2), ("f12", 1)):
    pictures[name] = load(name, scale)
    if pictures[name] is not None:
        check_plot(name, pictures[name])

# Saturn's orbit (colour 4) grows by 1/0.8 on "," and shrinks by 1/1.2 on ".".
if None not in pictures.values():
    before, zin, zout = (extent(pictures[n], 4) for n in ("plot", "zoomed_in", "zoomed_out"))
    print(f"Saturn's orbit across: {before}, after ',' {zin}, after '.' {zout}")
    if not (before > 100 and 1.23 < zin / before < 1.27):
        problems.append(f"',' did not zoom in by 1.25: {before} -> {zin}")
    if not (1.17 < zin / zout < 1.23):
        problems.append(f"'.' did not zoom out by 1.2: {zin} -> {zout}")

# The sound: three tones (",", "." and the space bar), each 294912/1193182 s
# of a square wave of 1193182/1492 Hz; the last one complete, because the
# program ends only after it.
data = open(f"{work}/audio.raw", "rb").read()
samples = struct.unpack(f"<{len(data)//2}h", data)
rate = 44100
tones, start = [], None
for i, s in enumerate(samples + (0,)):
    if s != 0 and start is None:
        start = i
    elif s == 0 and start is not None:
        tones.append(samples[start:i])
        start = None
print("tones:", [len(t) for t in tones], "samples")
if len(tones) != 3:
    problems.append(f"{len(tones)} tones instead of 3")
for t in tones:
    if abs(len(t) - 294912 / 1193182 * rate) > 1:
        problems.append(f"a tone of {len(t)} samples, not {294912 / 1193182 * rate:.1f}")
    rises = [i for i in range(1, len(t)) if t[i - 1] < 0 < t[i]]
    hz = (len(rises) - 1) * rate / (rises[-1] - rises[0])
    if abs(hz - 1193182 / 1492) > 1.5:
        problems.append(f"a tone of {hz:.1f} Hz, not {1193182 / 1492:.1f}")

for p in problems:
    print("  " + p)
sys.exit(1 if problems else 0)
PY
echo "PASS: window plot"
