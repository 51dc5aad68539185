#!/usr/bin/env python3
"""Writes the showcase scene into a folder: showcase.3ds with option lines,
two colour groups and BMP, JPEG and PAT texture groups on a row of cubes
over a floor, and the texture files it names: checker.bmp, weave.pat and
marble.bmp (which the build turns into marble.jpg).
Usage: make_showcase.py OUTDIR"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bmp24 import write_bmp24  # noqa: E402


def checker(x, y):
    return (230, 230, 230) if (x // 8 + y // 8) % 2 == 0 else (200, 40, 40)


def marble(x, y):
    v = math.sin((x + 12 * math.sin(y / 9.0)) / 6.0)
    g = round(150 + 90 * v)
    return (g, round(g * 0.9), round(g * 0.75))


def weave_bytes():
    # A PAT texture: 36 header bytes, then 256 x 256 texels of R, G, B and
    # one unused byte.
    texels = bytearray()
    for u in range(256):
        for v in range(256):
            over = (u // 32 + v // 32) % 2 == 0
            shade = 120 + round(100 * abs(math.sin((v if over else u) * math.pi / 32)))
            texels += bytes((40, shade, 90 + shade // 3, 0)) if over else bytes((shade, 90, 40, 0))
    return b"PAT texture 256 x 256".ljust(36, b"\0") + bytes(texels)


def cube(cx, cy, cz, s):
    """Six quads in grid order: 1-2 one edge, 3-4 the opposite edge."""
    h = s / 2
    x0, x1, y0, y1, z0, z1 = cx - h, cx + h, cy - h, cy + h, cz - h, cz + h
    return [
        [(x0, y0, z0), (x1, y0, z0), (x0, y1, z0), (x1, y1, z0)],  # front
        [(x1, y0, z1), (x0, y0, z1), (x1, y1, z1), (x0, y1, z1)],  # back
        [(x0, y0, z1), (x0, y0, z0), (x0, y1, z1), (x0, y1, z0)],  # left
        [(x1, y0, z0), (x1, y0, z1), (x1, y1, z0), (x1, y1, z1)],  # right
        [(x0, y0, z1), (x1, y0, z1), (x0, y0, z0), (x1, y0, z0)],  # top
        [(x0, y1, z0), (x1, y1, z0), (x0, y1, z1), (x1, y1, z1)],  # bottom
    ]


def record(quad):
    return " ".join("%.1f" % c for corner in quad for c in corner)


def scene_text():
    lines = ["0 0 300", "++pcor", "++light", "+-fsaa"]
    groups = [
        ("//90 150 230", [[(-160, 40, 220), (160, 40, 220), (-160, 40, 380), (160, 40, 380)]]),
        ("//220 170 30", cube(-96, 0, 300, 40)),
        ("checker.bmp", cube(-32, 0, 300, 40)),
        ("marble.jpg", cube(32, 0, 300, 40)),
        ("weave.pat", cube(96, 0, 300, 40)),
    ]
    for i, (name, quads) in enumerate(groups):
        if i == 2:
            lines.append("++zbuf")
        lines.append("%s (%d)" % (name, len(quads)))
        lines += [record(q) for q in quads]
    return "\r\n".join(lines) + "\r\n"


def main(out):
    os.makedirs(out, exist_ok=True)
    write_bmp24(os.path.join(out, "checker.bmp"), 64, 64, checker)
    write_bmp24(os.path.join(out, "marble.bmp"), 64, 64, marble)
    with open(os.path.join(out, "weave.pat"), "wb") as f:
        f.write(weave_bytes())
    with open(os.path.join(out, "showcase.3ds"), "w", newline="") as f:
        f.write(scene_text())


if __name__ == "__main__":
    main(sys.argv[1])
