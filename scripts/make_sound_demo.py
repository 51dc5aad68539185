#!/usr/bin/env python3
"""Writes the inputs of the demo sound ribbon into a folder: chord.raw, a
decaying chord of 3000 raw 16-bit signed little-endian samples, and
bluer.bmp, the 64 x 64 blue texture every sonfell scene names.
Usage: make_sound_demo.py OUTDIR"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bmp24 import write_bmp24  # noqa: E402

RATE = 8000
SAMPLES = 3000
NOTES = (220.0, 277.18, 329.63)  # A major: A3, C#4, E4


def sample(i):
    t = i / RATE
    v = sum(math.sin(2 * math.pi * f * t) for f in NOTES) / len(NOTES)
    return max(-32768, min(32767, round(30000 * math.exp(-3.0 * t) * v)))


def bluer(x, y):
    # Light across the ribbon's middle, deep blue at its edges, with faint
    # bands along it.
    across = 1 - abs(x - 31.5) / 31.5
    band = 0.85 + 0.15 * math.cos(y / 64 * 8 * math.pi)
    return (round(30 + 60 * across * band), round(60 + 120 * across * band), round(140 + 115 * across * band))


def main(out):
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "chord.raw"), "wb") as f:
        f.write(b"".join(struct.pack("<h", sample(i)) for i in range(SAMPLES)))
    write_bmp24(os.path.join(out, "bluer.bmp"), 64, 64, bluer)


if __name__ == "__main__":
    main(sys.argv[1])
