#!/usr/bin/env python3
"""Writes the solar-system models of the two planet pages (the viewer's "big_pianeti" on
PAG-05-06 and the selector's "Pianeti" on PAG-07-08) into their page files, and prints where
checks that every planet stays in the camera's view of the page for two minutes.

    tools/make_lesson_art/make_solar_system.py [--check]

The model is drawn for a pupil, not to scale: the Sun is the largest body, the planets'
sizes keep their order (Jupiter, Saturn, Uranus, Neptune, Earth, Venus, Mars, Mercury), and
the orbits are evenly spaced so that the whole system fits over the page. Each planet turns
on its own orbit (a pivot at the Sun's centre with its own rate): the rates go as the square
root of the real ones, so the inner planets are faster and Neptune still moves visibly in two
minutes (Earth 12 degrees a second). It also writes tests/sessions/solar/orbits.session, the
check of the planets' places over two minutes.
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# key, diameter, orbit radius (model units), real orbital period (years), start angle,
# spin (degrees a second, about the planet's own axis)
PLANETS = [
    ("Mercurio", 0.42, 2.1, 0.241, 20, 6),
    ("Venere", 0.6, 2.8, 0.615, 250, -3),
    ("Terra", 0.64, 3.5, 1.0, 120, 30),
    ("Marte", 0.5, 4.2, 1.881, 300, 28),
    ("Giove", 1.5, 5.2, 11.86, 60, 40),
    ("Saturno", 1.2, 6.3, 29.46, 190, 38),
    ("Urano", 0.9, 7.2, 84.0, 330, -30),
    ("Nettuno", 0.88, 7.8, 164.8, 100, 32),
]
SUN_DIAMETER = 2.8
EARTH_RATE = 12.0  # degrees a second
TILT = -50.0  # the orbits' plane leans towards the camera, so that they show as ellipses
RING_SIZE = 2.3  # Saturn's rings, across, as a multiple of its diameter
BODY_SCALE = 5.0  # the enlarged single bodies, 0.1 across on the page


def rate(period):
    return round(EARTH_RATE / math.sqrt(period), 2)


def material(prefix, key, unlit=False):
    m = {"name": f"{prefix}_{key.lower()}", "shader": "Unlit/Texture" if unlit else "Standard",
         "color": [1, 1, 1, 1], "textures": {"_MainTex": f"tex_solare_{key.lower()}"}}
    return m


def tables(prefix):
    keys = [p[0] for p in PLANETS] + ["Sole"]
    materials = [material(prefix, k, unlit=(k == "Sole")) for k in keys]
    materials.append({"name": f"{prefix}_anelli", "shader": "Standard", "color": [1, 1, 1, 0.98],
                      "textures": {"_MainTex": "tex_solare_anelli"}})
    textures = [{"name": f"tex_solare_{k.lower()}", "path": f"textures/lessons/{k.lower()}.png"} for k in keys]
    textures.append({"name": "tex_solare_anelli", "path": "textures/lessons/anelli_saturno.png"})
    return materials, textures


def sphere(prefix, key):
    return {"type": "Renderer", "mesh": "sphere", "materials": [f"{prefix}_{key.lower()}"]}


def rings(prefix, size):
    return {"name": "Anelli", "euler": [0, 0, 18], "scale": [size, 1, size],
            "components": [{"type": "Renderer", "mesh": "plane", "materials": [f"{prefix}_anelli"]}]}


def system(prefix):
    children = [{"name": "Sole", "scale": [SUN_DIAMETER] * 3,
                 "components": [sphere(prefix, "Sole"), {"type": "rotation", "RotationSpeedY": 4}]}]
    for key, diameter, radius, period, start, spin in PLANETS:
        body = {"name": key, "scale": [diameter] * 3,
                "components": [sphere(prefix, key), {"type": "rotation", "RotationSpeedY": spin}]}
        holder = {"name": key + "_posto", "position": [radius, 0, 0], "children": [body]}
        if key == "Saturno":
            holder["children"].append(rings(prefix, diameter * RING_SIZE))
        children.append({"name": "Orbita_" + key, "euler": [0, start, 0],
                         "components": [{"type": "rotation", "RotationSpeedY": rate(period)}],
                         "children": [holder]})
    return {"name": "Sistema_Solare", "euler": [TILT, 0, 0], "children": children}


def single(prefix, key, old):
    body = {"name": key, "active": old.get("active", False), "scale": [BODY_SCALE] * 3,
            "components": [sphere(prefix, key)] + [c for c in old["components"] if c["type"] == "rotation"]}
    if key == "Saturno":
        # The rings lie round the planet; in the planet's own space they would spin with it.
        body["children"] = [rings(prefix, RING_SIZE)]
    return body


def rewrite(page, group_path, prefix, position, scale):
    path = os.path.join(ROOT, "scenes", "fascicolo4a", "pages", page + ".json")
    data = json.load(open(path, encoding="utf-8"))
    group = data["object"]
    for name in group_path:
        group = next(c for c in group["children"] if c["name"] == name)
    group["position"], group["scale"] = position, [scale] * 3
    old = group["children"]
    group["children"] = [system(prefix)] + [single(prefix, c["name"], c) for c in old[1:10]] + old[10:]
    data["materials"], textures = tables(prefix)
    data["textures"] = textures
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


# Where the page's camera sees: the page target 0.5 in front of the camera, a 60 degree
# field of view, a portrait screen; the camera stands at z = -30 (scenes/fascicolo4a/rig.json).
PAGE_DEPTH, FOV, ASPECT = 0.5, 60.0, 1080 / 1920
CAMERA_Z = -30.0


def rot_x(v, deg):
    a = math.radians(deg)
    x, y, z = v
    return (x, y * math.cos(a) - z * math.sin(a), y * math.sin(a) + z * math.cos(a))


def rot_y(v, deg):
    a = math.radians(deg)
    x, y, z = v
    return (x * math.cos(a) + z * math.sin(a), y, -x * math.sin(a) + z * math.cos(a))


def place(origin, scale, radius, angle):
    """The planet's world position."""
    local = rot_x(rot_y((radius, 0, 0), angle), TILT)
    return tuple(origin[i] + scale * local[i] + (CAMERA_Z + PAGE_DEPTH if i == 2 else 0) for i in range(3))


def in_view(p, margin):
    x, y, z = p[0], p[1], p[2] - CAMERA_Z
    half_h = z * math.tan(math.radians(FOV / 2))
    return abs(x) + margin <= half_h * ASPECT and abs(y) + margin <= half_h


def check(origin, scale, page):
    ok = True
    for key, diameter, radius, period, start, _ in PLANETS:
        for t in range(0, 121):
            p = place(origin, scale, radius, start + rate(period) * t)
            if not in_view(p, scale * diameter * (RING_SIZE if key == "Saturno" else 1) / 2):
                print(f"{page}: {key} leaves the view at {t} s: {p}")
                ok = False
    return ok


VIEWER = ("PAG-05-06", ["big_pianeti"], "solare", [0, 0.1, 0.05], 0.02)
SELECTOR = ("PAG-07-08", ["Pianeti"], "selettore", [0, 0.06, 0.05], 0.02)


SESSION_HEAD = """# The solar system on both planet pages over two minutes of turning: every planet on its own
# orbit at its own rate (the inner ones faster), all of them where the model puts them and so
# all in the camera's view of the page (written by tools/make_lesson_art/make_solar_system.py,
# which checks the view: {view}).
start fascicolo4a
"""


def session():
    view = (f"page {PAGE_DEPTH} in front, {FOV:g} degree field of view, "
            f"{ASPECT:.4f} wide to high")
    lines = [SESSION_HEAD.format(view=view)]
    for page, group, _, origin, scale in (VIEWER, SELECTOR):
        lines.append(f"track {page} tracked")
        root = f"{page}/#0/{group[0]}/Sistema_Solare"
        for t in (0, 20, 45, 80, 120):
            if t:
                lines.append(f"frame {30 * (t - previous)}")
            lines.append(f"# {t} s after the page was recognised")
            for key, _, radius, period, start, _ in PLANETS:
                p = place(origin, scale, radius, start + rate(period) * t)
                lines.append(f"expect {root}/Orbita_{key}/{key}_posto world_position "
                             f"{p[0]:.4f} {p[1]:.4f} {p[2]:.4f} ~0.001")
            previous = t
        lines.append("")
    path = os.path.join(ROOT, "tests", "sessions", "solar", "orbits.session")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main():
    if "--check" not in sys.argv:
        for page in (VIEWER, SELECTOR):
            rewrite(*page)
        session()
    ok = all([check(origin, scale, page) for page, _, _, origin, scale in (VIEWER, SELECTOR)])
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
