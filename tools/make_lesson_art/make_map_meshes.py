#!/usr/bin/env python3
"""Turns the map data of assets/maps/ into the meshes the map lessons draw: one solid slab
per region of Italy (assets/meshes/italia/KEY.obj) and per continent
(assets/meshes/mondo/NAME.obj), a flat top with walls round it, one scene unit thick; and
the regions' border lines, into the regions page (scenes/fascicolo4a/pages/PAG-17-18.json).

    tools/make_lesson_art/make_map_meshes.py

The meshes are in their map's own units, x to the east, z to the north, y up (the engine's
axes), so that every piece drawn at the origin of its map falls in its place:
  Italy: x = (lon - 12.6) cos 42° × 6.5, z = (lat - 41.9) × 6.5 (one degree of latitude is
         6.5 units; the regions' objects stand at the map's origin);
  world: x = lon, z = lat (degrees; the continents' objects scale them down).
A region is the union of its provinces (their shared borders dropped); outlines are thinned
(Douglas-Peucker) and each polygon is cut into triangles by ear clipping. The output is the same every time for the same data.
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def read_polygons(path):
    """[(name, [(lon, lat), ...]), ...] from a '> NAME ...' file."""
    polygons = []
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith(">"):
            polygons.append((line[1:].split()[0], []))
        else:
            lon, lat = map(float, line.split()[:2])
            polygons[-1][1].append((lon, lat))
    return polygons


def thin(points, tolerance):
    """Douglas-Peucker on an open chain, keeping both ends."""
    if len(points) < 3:
        return points
    (ax, ay), (bx, by) = points[0], points[-1]
    dx, dy = bx - ax, by - ay
    length = math.hypot(dx, dy)
    best, far = -1.0, 0
    for i in range(1, len(points) - 1):
        px, py = points[i]
        d = abs(dx * (ay - py) - dy * (ax - px)) / length if length > 0 else math.hypot(px - ax, py - ay)
        if d > best:
            best, far = d, i
    if best <= tolerance:
        return [points[0], points[-1]]
    return thin(points[:far + 1], tolerance)[:-1] + thin(points[far:], tolerance)


def clean(points, tolerance):
    pts = [p for i, p in enumerate(points) if i == 0 or p != points[i - 1]]
    if len(pts) > 1 and pts[0] == pts[-1]:
        pts.pop()
    if len(pts) < 3:
        return []
    half = len(pts) // 2
    pts = thin(pts[:half + 1], tolerance)[:-1] + thin(pts[half:] + [pts[0]], tolerance)[:-1]
    return pts if len(pts) >= 3 else []


def area(pts):
    return sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(pts, pts[1:] + pts[:1])) / 2


def cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def inside(p, a, b, c):
    return cross(a, b, p) >= 0 and cross(b, c, p) >= 0 and cross(c, a, p) >= 0


def triangulate(pts):
    """Ear clipping of a simple polygon given anticlockwise; index triples. Outlines that
    touch themselves after thinning still come out whole: when no ear is found the
    sharpest corner is cut anyway."""
    idx = list(range(len(pts)))
    out = []
    while len(idx) > 3:
        n = len(idx)
        cut = None
        for k in range(n):
            i0, i1, i2 = idx[k - 1], idx[k], idx[(k + 1) % n]
            a, b, c = pts[i0], pts[i1], pts[i2]
            if cross(a, b, c) <= 0:
                continue
            if any(inside(pts[j], a, b, c) for j in idx if j not in (i0, i1, i2) and pts[j] not in (a, b, c)):
                continue
            cut = k
            break
        if cut is None:
            cut = max(range(n), key=lambda k: cross(pts[idx[k - 1]], pts[idx[k]], pts[idx[(k + 1) % n]]))
        out.append((idx[cut - 1], idx[cut], idx[(cut + 1) % n]))
        idx.pop(cut)
    out.append(tuple(idx))
    return out


def slab(outlines):
    """Vertices and triangles of flat-topped slabs 0..1 high over the outlines (x, z)."""
    vertices, faces = [], []
    for pts in outlines:
        if area(pts) < 0:
            pts = pts[::-1]
        base = len(vertices)
        vertices += [(x, 1.0, z) for x, z in pts]
        # Seen from above (y up, x east, z north) anticlockwise in x-z is clockwise to the
        # eye; the loader takes the winding as it comes, so order only keeps it tidy.
        faces += [(base + a, base + b, base + c) for a, b, c in triangulate(pts)]
        n = len(pts)
        low = len(vertices)
        vertices += [(x, 0.0, z) for x, z in pts]
        for i in range(n):
            j = (i + 1) % n
            faces += [(base + i, low + i, low + j), (base + i, low + j, base + j)]
    return vertices, faces


def write_obj(path, vertices, faces, note):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(f"# {note}\n")
        for x, y, z in vertices:
            f.write(f"v {x:.4f} {y:.1f} {z:.4f}\n")
        for a, b, c in faces:
            f.write(f"f {a + 1} {b + 1} {c + 1}\n")


def outer_loops(polygons):
    """The outlines of the union of polygons that share their borders point for point (the
    provinces of one region): edges that two polygons share are inner and dropped, the rest
    are chained into closed loops."""
    count = {}
    for pts in polygons:
        ring = [p for i, p in enumerate(pts) if i == 0 or p != pts[i - 1]]
        if len(ring) > 1 and ring[0] == ring[-1]:
            ring.pop()
        for a, b in zip(ring, ring[1:] + ring[:1]):
            if a != b:
                key = (min(a, b), max(a, b))
                count[key] = count.get(key, []) + [(a, b)]
    nexts = {}
    for key, uses in sorted(count.items()):
        if len(uses) == 1:
            a, b = uses[0]
            nexts.setdefault(a, []).append(b)
    loops = []
    while nexts:
        start = min(nexts)
        loop, at = [start], start
        while True:
            following = nexts.get(at)
            if not following:
                break
            to = following.pop()
            if not following:
                del nexts[at]
            if to == start:
                break
            loop.append(to)
            at = to
        if len(loop) >= 3:
            loops.append(loop)
    return loops


def build(source, folder, project, tolerance, note, merge=False):
    raw = {}
    for name, points in read_polygons(os.path.join(ROOT, "assets", "maps", source)):
        raw.setdefault(name, []).append(points)
    groups = {}
    for name, polygons in raw.items():
        for points in (outer_loops(polygons) if merge else polygons):
            pts = clean([project(lon, lat) for lon, lat in points], tolerance)
            if pts:
                groups.setdefault(name, []).append(pts)
    for name, outlines in sorted(groups.items()):
        vertices, faces = slab(outlines)
        path = os.path.join(ROOT, "assets", "meshes", folder, name + ".obj")
        write_obj(path, vertices, faces, f"{name}: {note}")
        print(path, len(vertices), "vertices")
    return groups


def border(index, outline):
    """A dark line round a region's top, in the region's own space (it rises with it)."""
    points = [[round(x, 3), 1.05, round(z, 3)] for x, z in outline + outline[:1]]
    return {"name": f"confine_{index}", "components": [
        {"type": "LineRenderer", "world_space": False, "start_width": 0.0012, "end_width": 0.0012,
         "start_color": [0.15, 0.2, 0.1, 1], "end_color": [0.15, 0.2, 0.1, 1], "positions": points}]}


def draw_borders(groups):
    """Writes each region's border lines into the regions page, after its marker."""
    path = os.path.join(ROOT, "scenes", "fascicolo4a", "pages", "PAG-17-18.json")
    data = json.load(open(path, encoding="utf-8"))
    italia = next(c for c in data["object"]["children"] if c["name"] == "italia")
    regions = next(c for c in italia["children"] if c["name"] == "Regioni")
    for region in regions["children"]:
        kept = [c for c in region.get("children", []) if not c["name"].startswith("confine_")]
        outlines = [o for o in groups.get(region["name"], []) if len(o) >= 8]
        region["children"] = kept + [border(i, o) for i, o in enumerate(outlines)]
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def italy(lon, lat):
    return ((lon - 12.6) * math.cos(math.radians(42)) * 6.5, (lat - 41.9) * 6.5)


def world(lon, lat):
    return (lon, max(lat, -85.0))


def main():
    regions = build("italia_regioni.txt", "italia", italy, 0.12, "made by tools/make_lesson_art/make_map_meshes.py "
                    "from assets/maps/italia_regioni.txt", merge=True)
    draw_borders(regions)
    build("continenti.txt", "mondo", world, 0.25, "made by tools/make_lesson_art/make_map_meshes.py "
          "from assets/maps/continenti.txt")


if __name__ == "__main__":
    main()
