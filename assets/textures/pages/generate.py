#!/usr/bin/env python3
"""Writes the page lessons' line textures (deterministic; run it from anywhere).

The lessons' lines are strips a good deal wider than the line they show, and wider at one
end than at the other (their widths are fixed by the behaviours that make them). Each strip
is drawn as two triangles with the texture running across it, so a texture that is clear
except along the image of the strip's centre line draws a thin line from end to end. That
image depends only on the ratio of the two end widths: it is worked out per line kind below.
The texture's centre stays clear, since the round end caps take their colour from there.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 64, 1024


def write_png(path, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def centre_v(u, wa, wb):
    """Where the strip's centre line falls across the texture at u (0 at the start, 1 at the end).

    The strip's corners take (0,0), (1,0), (1,1), (0,1); the first triangle holds v < u.
    """
    w = wa + u * (wb - wa)
    first = w / (2 * wb)
    return first if first < u else (2 * wa - w) / (2 * wa)


def line_texture(name, wa, wb, thickness):
    """thickness: the line's width in scene units; the strip is about (wa + wb) / 2 wide."""
    half = thickness / (wa + wb)
    rows = []
    for y in range(HEIGHT):
        v = 1 - (y + 0.5) / HEIGHT  # the first row of the file is the top of the picture: v = 1
        row = []
        for x in range(WIDTH):
            u = (x + 0.5) / WIDTH
            inside = abs(v - centre_v(u, wa, wb)) <= half
            row += [255, 255, 255, 255 if inside else 0]
        rows.append(row)
    write_png(os.path.join(HERE, name), rows)


if __name__ == "__main__":
    # Geometry segments and angle sides: 1.1 at the start, 1.2 at the end.
    line_texture("linea_geometria.png", 1.1, 1.2, 0.008)
    # The lines page's segment: the same widths on a page sixty times larger in scene units
    # (its page target is scaled so that the wave, fixed in world units, lies on it).
    line_texture("linea_pagina_linee.png", 1.1, 1.2, 0.008 * 60)
    # The anatomy pointer: 0.3 at the organ, 0.5 at the label.
    line_texture("linea_anatomia.png", 0.3, 0.5, 0.003)
