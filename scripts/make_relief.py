#!/usr/bin/env python3
"""Writes a relief scene of 100 x 100 quadrilaterals (10000 polygons) in
four colour groups: a wall of smooth hills facing the eye, filling most of
the frame, used by the benchmarks."""
import math
import sys

N = 100
CELL = 6.0


def height(i, j):
    x, z = i / N * 4 * math.pi, j / N * 4 * math.pi
    return 30.0 * (math.sin(x) * math.cos(z) + 1.0)


def main(path):
    bands = [[] for _ in range(4)]
    for j in range(N):
        for i in range(N):
            x0, x1 = (i - N / 2) * CELL, (i - N / 2 + 1) * CELL
            y0, y1 = (j - N / 2) * CELL, (j - N / 2 + 1) * CELL
            corners = [(x0, y0, 400 - height(i, j)), (x1, y0, 400 - height(i + 1, j)),
                       (x0, y1, 400 - height(i, j + 1)), (x1, y1, 400 - height(i + 1, j + 1))]
            band = min(3, int(height(i, j) / 15.0))
            bands[band].append("".join("%10.3f%10.3f%10.3f" % c for c in corners))
    colours = ["40 90 200", "60 160 70", "150 120 60", "240 240 240"]
    with open(path, "w", newline="") as f:
        f.write("0 0 400\r\n")
        for band in range(3, -1, -1):
            if bands[band]:
                f.write("//%s (%d)\r\n" % (colours[band], len(bands[band])))
                for rec in bands[band]:
                    f.write(rec + "\r\n")


if __name__ == "__main__":
    main(sys.argv[1])
