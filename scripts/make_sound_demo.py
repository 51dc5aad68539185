#!/usr/bin/env python3
"""Writes the input of the demo sound ribbon into a folder: chord.raw, a
decaying chord of 3000 raw 16-bit signed little-endian samples. (sonfell
writes the ribbon's texture, bluer.bmp, beside the scene itself.)
Usage: make_sound_demo.py OUTDIR"""
import math
import os
import struct
import sys

RATE = 8000
SAMPLES = 3000
NOTES = (220.0, 277.18, 329.63)  # A major: A3, C#4, E4


def sample(i):
    t = i / RATE
    v = sum(math.sin(2 * math.pi * f * t) for f in NOTES) / len(NOTES)
    return max(-32768, min(32767, round(30000 * math.exp(-3.0 * t) * v)))


def main(out):
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "chord.raw"), "wb") as f:
        f.write(b"".join(struct.pack("<h", sample(i)) for i in range(SAMPLES)))


if __name__ == "__main__":
    main(sys.argv[1])
