#!/usr/bin/env python3
# The exact singles core_run_test.cpp expects, worked out apart from the
# program: each stored expression is evaluated exactly (200 bits) from the
# catalogue's decimal constants, each taken as the nearest double, and then
# rounded to a single.  Needs mpmath.
from mpmath import mp, mpf, sqrt, atan, sin, cos, fabs

mp.prec = 200


def single(x):
    with mp.workprec(24):
        return +mpf(x)


def constant(text):
    return mpf(float(text))


def show(what, values):
    print(what, " ".join(repr(float(v)) for v in values))


def starting_x(distance):  # 10^9 m
    return single(mpf(10) ** 9 * constant(distance))


# The window: 1.2 times the farthest coordinate in 10^9 m, the other side
# 5/6 (or 6/5 when the farthest is a y) of it.
for body, distance in (("Venus", "107.4"), ("the Earth", "147.1"), ("Neptune", "4455")):
    half = single(starting_x(distance) * constant("1.2") / 10**9)
    show(f"window by {body}: half side, 5/6, 6/5:", (half, single(half * 5 / 6), single(half * 6 / 5)))

# The Sun and Mercury, two steps of two days.
earth_kg = single(mpf(10) ** 24 * constant("5.97"))
grav = single(constant("66.7") / mpf(10) ** 12)
sun_kg = single(earth_kg * single(constant("333166")))
mercury_kg = single(earth_kg * single(constant("0.0555")))


def derivative(s):
    sun_x, x, sun_y, y, sun_vx, vx, sun_vy, vy = s
    dx = single(x - sun_x)
    dy = single(y - sun_y)
    dist = single(sqrt(dx * dx + dy * dy))
    force = single(mercury_kg * sun_kg * grav / dist / dist)
    if fabs(dx) < 1000:
        dx = mpf(-1000) if dx < 0 else mpf(1000)
    angle = single(fabs(atan(dy / dx)))
    fx = single(cos(angle) * force)
    fx = -fx if dx < 0 else fx
    fy = single(sin(angle) * force)
    fy = -fy if dy < 0 else fy
    return [sun_vx, vx, sun_vy, vy, single(fx / sun_kg), single(-fx / mercury_kg),
            single(fy / sun_kg), single(-fy / mercury_kg)]


def step(s, h=mpf(172800)):
    saved = list(s)
    k = []
    for part in (mpf(1) / 2, mpf(1) / 2, 1, None):
        increments = [single(d * h) for d in derivative(s)]
        k.append(increments)
        if part is not None:
            s = [single(i * part + v) for i, v in zip(increments, saved)]
    return [single((2 * b + a + 2 * c + d) / 6 + v) for a, b, c, d, v in zip(*k, saved)]


state = [mpf(0), starting_x("46"), mpf(0), mpf(0), mpf(0), mpf(0), mpf(0),
         single(mpf(1000) * constant("58.97"))]
for n in (1, 2):
    state = step(state)
    show(f"step {n}: Mercury x, y (10^9 m), vx, vy (km/s), the Sun's x (m):",
         [single(state[1] / 10**9), single(state[3] / 10**9), single(state[5] / 1000),
          single(state[7] / 1000), state[0]])
