#!/usr/bin/env python3
"""Writes the generators' inputs for the benchmark scenes into a folder:
hills100.bmp, a 100 x 100 grey picture of hills for blokkar (10000 cells),
and sound10000.raw, 10000 raw 16-bit samples of a decaying chord for
sonfell (which writes the ribbon's texture beside its scene).
Usage: make_bench_inputs.py OUTDIR"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bmp24 import write_bmp24  # noqa: E402
import make_sound_demo  # noqa: E402

SIZE = 100
SAMPLES = 10000


def grey(x, y):
    u, v = x / (SIZE - 1), y / (SIZE - 1)
    h = 0.5 + 0.25 * math.sin(7 * u) * math.cos(5 * v) + 0.2 * math.sin(3 * u + 2 * v)
    g = max(0, min(255, round(255 * h)))
    return (g, g, g)


def main(out):
    os.makedirs(out, exist_ok=True)
    write_bmp24(os.path.join(out, "hills100.bmp"), SIZE, SIZE, grey)
    with open(os.path.join(out, "sound10000.raw"), "wb") as f:
        f.write(b"".join(struct.pack("<h", make_sound_demo.sample(i)) for i in range(SAMPLES)))


if __name__ == "__main__":
    main(sys.argv[1])
