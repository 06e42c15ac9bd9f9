#!/usr/bin/env python3
"""Draws the lessons' textures: the planets and the Sun, Saturn's rings, the sky that
scrolls, the sunflower's head and petals, a spinning top's stripes. Everything is computed here from a fixed seed,
so the same files come out every time (run it from anywhere; it needs only Python).

    tools/make_lesson_art/make_lesson_art.py [OUTPUT_DIR]   (default assets/textures/lessons)

The planet images are equirectangular (u round the equator, v from the south pole up), as
the engine's sphere takes them. They are not photographs: each body is drawn by its look
as a pupil knows it (colour, bands, spots, ice caps), enough to tell it from the others.
"""
import math
import os
import struct
import sys
import zlib

from make_map_meshes import read_polygons

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..255; row 0 is the top of the picture."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(max(0, min(255, int(round(c)))) for c in pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))


def lattice(ix, iy, seed):
    h = (ix * 374761393 + iy * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def noise(x, y, seed, period_x):
    """Smooth value noise in 0..1 that wraps round every `period_x` along x."""
    x0, y0 = math.floor(x), math.floor(y)
    fx, fy = x - x0, y - y0
    sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)

    def at(ix, iy):
        return lattice(ix % period_x, iy, seed)

    top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx
    bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx
    return top + (bottom - top) * sy


def fractal(u, v, seed, base=6, octaves=4):
    """Noise over the sphere's (u, v) in 0..1, wrapping round u."""
    total, amplitude, norm, cells = 0.0, 1.0, 0.0, base
    for o in range(octaves):
        total += amplitude * noise(u * cells, v * cells / 2, seed + o, cells)
        norm += amplitude
        amplitude *= 0.5
        cells *= 2
    return total / norm


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def planet(name, width, height, colour):
    """colour(u, v) -> (r, g, b); v is 0 at the south pole, 1 at the north pole."""
    def pixel(x, y):
        u, v = (x + 0.5) / width, 1 - (y + 0.5) / height
        return tuple(colour(u, v)) + (255,)
    return name, width, height, pixel


def latitude(v):
    return (v - 0.5) * 180


def mercurio(u, v):
    n = fractal(u, v, 11, base=8, octaves=5)
    grey = 95 + 90 * n
    crater = fractal(u, v, 12, base=16, octaves=2)
    if crater > 0.68:
        grey -= 45 * (crater - 0.68) / 0.32
    return (grey, grey * 0.96, grey * 0.92)


def venere(u, v):
    swirl = fractal(u + 0.15 * math.sin(v * 9), v, 21, base=4, octaves=4)
    return mix((214, 170, 100), (246, 222, 160), swirl)


def terra(u, v, land=None):
    lat = latitude(v)
    if abs(lat) > 68:
        return (240, 245, 250)
    is_land = land(u, v) if land else fractal(u, v, 31, base=5, octaves=5) > 0.56
    detail = fractal(u, v, 32, base=12, octaves=3)
    if is_land:
        if abs(lat) < 32 and detail > 0.55:
            return mix((196, 164, 96), (170, 130, 70), detail)  # deserts
        return mix((52, 128, 52), (100, 150, 60), detail)
    cloud = fractal(u, v, 33, base=7, octaves=4)
    sea = mix((20, 60, 150), (40, 100, 200), detail)
    return mix(sea, (250, 250, 250), (cloud - 0.62) * 3)


def marte(u, v):
    lat = latitude(v)
    if abs(lat) > 74:
        return (235, 225, 215)
    n = fractal(u, v, 41, base=6, octaves=5)
    return mix((150, 55, 25), (215, 110, 55), n)


def banded(u, v, seed, bands, wobble=0.012):
    """A gas giant: colours by latitude, the band edges stirred a little."""
    w = v + wobble * (fractal(u, v, seed, base=10, octaves=3) - 0.5) * 4
    w = max(0.0, min(0.9999, w))
    pos = w * (len(bands) - 1)
    i = int(pos)
    return mix(bands[i], bands[min(i + 1, len(bands) - 1)], (pos - i) ** 3 * 0.5 + (pos - i) * 0.5)


GIOVE_BANDS = [(170, 140, 110), (200, 170, 135), (236, 220, 196), (180, 120, 80), (240, 225, 200),
               (196, 130, 86), (238, 226, 206), (190, 132, 92), (236, 220, 196), (200, 170, 135),
               (170, 140, 110)]


def giove(u, v):
    c = banded(u, v, 51, GIOVE_BANDS)
    # The Great Red Spot, south of the equator.
    du, dv = (u - 0.3) * 2.2, (v - 0.36) * 4.4
    d = du * du + dv * dv
    if d < 0.01:
        c = mix((196, 80, 50), c, d / 0.01)
    return c


SATURNO_BANDS = [(190, 170, 120), (220, 200, 150), (236, 218, 170), (214, 190, 136), (240, 224, 180),
                 (222, 198, 146), (236, 218, 170), (220, 200, 150), (190, 170, 120)]


def saturno(u, v):
    return banded(u, v, 61, SATURNO_BANDS, wobble=0.006)


def urano(u, v):
    n = fractal(u, v, 71, base=3, octaves=2)
    return mix((150, 215, 222), (180, 232, 236), n * 0.6 + 0.4 * math.cos(latitude(v) / 57.3))


def nettuno(u, v):
    c = banded(u, v, 81, [(40, 70, 170), (60, 95, 200), (70, 110, 220), (55, 90, 200), (40, 70, 170)])
    du, dv = (u - 0.62) * 2.5, (v - 0.38) * 5
    if du * du + dv * dv < 0.012:
        c = (25, 40, 110)  # the Great Dark Spot
    return c


def sole(u, v):
    n = fractal(u, v, 91, base=14, octaves=4)
    return mix((240, 140, 20), (255, 226, 90), n * 1.2 - 0.1)


def anelli(width=512, height=512):
    """Saturn's rings seen from above, on a square that the plane mesh fills: clear in the
    middle (where the planet is) and outside, bands of ice between."""
    def pixel(x, y):
        dx, dy = (x + 0.5) / width * 2 - 1, (y + 0.5) / height * 2 - 1
        r = math.hypot(dx, dy)
        if r < 0.56 or r > 0.98:
            return (0, 0, 0, 0)
        if 0.80 < r < 0.83:  # the Cassini division
            return (60, 50, 40, 40)
        t = (r - 0.56) / 0.42
        shade = 0.75 + 0.25 * math.sin(t * 40) * math.sin(t * 7)
        base = mix((170, 150, 110), (235, 215, 170), t)
        alpha = 230 if r < 0.80 else 190
        return tuple(c * shade for c in base) + (alpha,)
    return "anelli_saturno.png", width, height, pixel


def cielo(width=256, height=128):
    """Sky with soft clouds that repeats along u, so that a scroll moves the clouds."""
    def pixel(x, y):
        u, v = (x + 0.5) / width, 1 - (y + 0.5) / height
        n = fractal(u, v, 101, base=4, octaves=4)
        sky = mix((110, 170, 235), (170, 210, 245), v)
        return mix(sky, (255, 255, 255), (n - 0.5) * 3) + (255,)
    return "cielo.png", width, height, pixel


def girasole_testa(size=128):
    """The sunflower's head seen from the front: brown seeds in spirals, yellow petals round."""
    golden = math.pi * (3 - math.sqrt(5))

    def pixel(x, y):
        dx, dy = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
        r, a = math.hypot(dx, dy), math.atan2(dy, dx)
        if r < 0.42:
            # Seeds on the golden-angle spiral: darker in the spiral's grooves.
            k = (r / 0.42) ** 2 * 300
            groove = 0.5 + 0.5 * math.cos(a * 21 - k * golden * 3)
            return mix((60, 35, 15), (120, 75, 30), groove) + (255,)
        petal = 0.5 + 0.5 * math.cos(a * 22)
        edge = 0.42 + 0.55 * petal ** 0.6
        if r < edge:
            return mix((250, 200, 20), (255, 170, 0), (r - 0.42) / 0.55) + (255,)
        return (0, 0, 0, 0)
    return "girasole.png", size, size, pixel


def trottola(width=128, height=32):
    """A spinning top's stripes: eight coloured segments round it, so that its turning shows."""
    colours = [(230, 60, 50), (250, 200, 40), (60, 160, 80), (50, 110, 210)]

    def pixel(x, y):
        return colours[(x * 8 // width) % 4] + (255,)
    return "trottola.png", width, height, pixel


def continents_mask():
    """Earth's land from the continents' outlines (assets/maps/continenti.txt), when there."""
    path = os.path.join(ROOT, "assets", "maps", "continenti.txt")
    if not os.path.exists(path):
        return None
    polygons = [points for _, points in read_polygons(path)]
    width, height = 256, 128
    grid = [[False] * width for _ in range(height)]
    for poly in polygons:
        edges = list(zip(poly, poly[1:] + poly[:1]))
        for row in range(height):
            lat = 90 - (row + 0.5) * 180 / height
            xs = sorted(a[0] + (lat - a[1]) * (b[0] - a[0]) / (b[1] - a[1])
                        for a, b in edges if (a[1] <= lat) != (b[1] <= lat))
            for x0, x1 in zip(xs[0::2], xs[1::2]):
                for col in range(width):
                    lon = -180 + (col + 0.5) * 360 / width
                    if x0 <= lon <= x1:
                        grid[row][col] = True

    def land(u, v):
        col = min(width - 1, int(u * width))
        row = min(height - 1, int((1 - v) * height))
        return grid[row][col]
    return land


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets", "textures", "lessons")
    os.makedirs(out, exist_ok=True)
    land = continents_mask()
    # The sphere's u runs the other way round from longitude seen from outside: flip it.
    earth = (lambda u, v: terra(1 - u, v, land)) if land else terra
    images = [
        planet("mercurio.png", 256, 128, mercurio),
        planet("venere.png", 256, 128, venere),
        planet("terra.png", 256, 128, earth),
        planet("marte.png", 256, 128, marte),
        planet("giove.png", 256, 128, giove),
        planet("saturno.png", 256, 128, saturno),
        planet("urano.png", 256, 128, urano),
        planet("nettuno.png", 256, 128, nettuno),
        planet("sole.png", 256, 128, sole),
        anelli(),
        cielo(),
        girasole_testa(),
        trottola(),
    ]
    for name, width, height, pixel in images:
        write_png(os.path.join(out, name), width, height, pixel)
        print(os.path.join(out, name))


if __name__ == "__main__":
    main()
