#!/usr/bin/env python3
"""Writes the demo heightmap examples/hills64.bmp: 64 x 64 grey pixels of
smooth hills (brighter is higher), the picture blokkar turns into the demo
relief. Usage: make_heightmap.py [OUT.bmp]"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bmp24 import write_bmp24  # noqa: E402

SIZE = 64


def grey(x, y):
    u, v = x / (SIZE - 1), y / (SIZE - 1)
    h = (0.55 * math.exp(-((u - 0.3) ** 2 + (v - 0.35) ** 2) / 0.03)
         + 0.45 * math.exp(-((u - 0.72) ** 2 + (v - 0.65) ** 2) / 0.05)
         + 0.12 * (math.sin(6 * u) * math.cos(5 * v) + 1))
    g = max(0, min(255, round(255 * h / 0.85)))
    return (g, g, g)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "examples", "hills64.bmp")
    write_bmp24(out, SIZE, SIZE, grey)
