/*
 * Builds three icons as lists of flat polygons in paint order, far parts first, so that nearer
 * shapes cover them. viewerIcon has to sort its cells by depth after turning them; reliefIcon gets
 * the order from its loops, and ribbonIcon lays its strips side by side from left to right. Canvas
 * y grows downwards throughout.
 */
#include "packaging/icons/icon_art.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace icons {

namespace {

struct Vec {
    double x, y, z;
};

// Each channel is scaled, rounded and clamped on its own, so a factor above 1 cannot spill into
// the next channel. 0xC8 at 0.5 gives 100, or 0x64.
unsigned shade(unsigned rgb, double f) {
    const auto part = [&](int shift) {
        const double v = ((rgb >> shift) & 0xFF) * f;
        return static_cast<unsigned>(std::clamp(std::lround(v), 0L, 255L)) << shift;
    };
    return part(16) | part(8) | part(0);
}

// A point of the relief turned about the vertical and then tilted towards
// the eye; larger z is farther.
Vec turn(const Vec& v) {
    // Radians, about 34 and 32 degrees. The tilt works on the z left by the yaw, and lowers y as z
    // grows, so far points sit higher on the canvas.
    const double yaw = 0.6, pitch = 0.55;
    const double x1 = v.x * std::cos(yaw) - v.z * std::sin(yaw);
    const double z1 = v.x * std::sin(yaw) + v.z * std::cos(yaw);
    return {x1, v.y * std::cos(pitch) - z1 * std::sin(pitch),
            v.y * std::sin(pitch) + z1 * std::cos(pitch)};
}

// A turned point in perspective on the canvas, the eye 4.2 units away.
Point project(const Vec& t) {
    // The origin lands on (128, 142). The divisor must stay positive; the relief's corners lie
    // less than 2 units from the origin, and turning keeps that distance.
    return {128 + 320 * t.x / (t.z + 4.2), 142 + 320 * t.y / (t.z + 4.2)};
}

}  // namespace

Icon viewerIcon() {
    constexpr int n = 6;
    const std::array<unsigned, 4> bands = {0x2E6FD0, 0x3FA85A, 0xD8B24A, 0xF2F2F2};
    // Negative y is up: the middle of the hill is at -0.55 - 0.12 = -0.67.
    const auto height = [](double x, double z) {
        return -0.55 * std::exp(-(x * x + z * z) * 1.4) - 0.12 * std::cos(3 * x);
    };
    struct Cell {
        double farness;  // the sum of the corners' z: the far ones are painted first
        Shape shape;
    };
    std::vector<Cell> cells;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const double x0 = -1 + 2.0 * i / n, x1 = -1 + 2.0 * (i + 1) / n;
            const double z0 = -1 + 2.0 * j / n, z1 = -1 + 2.0 * (j + 1) / n;
            const Vec c[4] = {{x0, height(x0, z0), z0},
                              {x1, height(x1, z0), z0},
                              {x1, height(x1, z1), z1},
                              {x0, height(x0, z1), z1}};
            // The sign is flipped so that higher cells give larger numbers, one band per 0.17. The
            // four middle cells average about 0.57, and 0.57 / 0.17 = 3.3 picks band 3, the last.
            const double mid = -(c[0].y + c[1].y + c[2].y + c[3].y) / 4;
            const unsigned band = bands[std::min<size_t>(3, static_cast<size_t>(mid / 0.17))];
            Shape s{{}, shade(band, 0.8 + 0.2 * ((i + j) % 2))};
            double farness = 0;
            for (const Vec& v : c) {
                const Vec t = turn(v);
                s.corners.push_back(project(t));
                farness += t.z;
            }
            cells.push_back({farness, s});
        }
    }
    // The sums can stand in for mean depth because every cell has four corners; equal sums keep
    // their grid order.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const Cell& a, const Cell& b) { return a.farness > b.farness; });
    Icon icon{"korvane", 0x052F6E, 0x008D1A, {}};
    for (const Cell& c : cells) icon.shapes.push_back(c.shape);
    return icon;
}

Icon reliefIcon() {
    // Heights of a 4 by 4 bitmap, back row first; each pixel a column.
    const int heights[4][4] = {{3, 5, 6, 4}, {2, 4, 5, 3}, {1, 3, 4, 2}, {1, 1, 2, 1}};
    const std::array<unsigned, 4> bands = {0x3C6EC8, 0x46A05A, 0xC8AA50, 0xE8E0D0};
    const double w = 26, rise = 13, step = 14;  // isometric cell and height step
    Icon icon{"blokkar", 0x37474F, 0x1C262B, {}};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const int h = heights[row][col];
            // A step in col goes right and down, a step in row left and down: cell (0, 0) is
            // centred on (128, 92), cell (3, 3) on (128, 170). Later cells are therefore nearer,
            // and no sort is needed.
            const double cx = 128 + (col - row) * w, cy = 92 + (col + row) * rise;
            const double top = cy - h * step;
            // Two heights share a band: 1 and 2 give 0, 3 and 4 give 1, 5 and 6 give 2.
            const unsigned colour = bands[std::min(3, (h - 1) / 2)];
            icon.shapes.push_back(
                {{{cx, top - rise}, {cx + w, top}, {cx, top + rise}, {cx - w, top}}, colour});
            // The two visible walls hang from the top's lower edges to the cell's base, the right
            // one darker than the left.
            icon.shapes.push_back({{{cx - w, top}, {cx, top + rise}, {cx, cy + rise}, {cx - w, cy}},
                                   shade(colour, 0.7)});
            icon.shapes.push_back({{{cx, top + rise}, {cx + w, top}, {cx + w, cy}, {cx, cy + rise}},
                                   shade(colour, 0.5)});
        }
    }
    return icon;
}

Icon ribbonIcon() {
    constexpr int n = 30;
    const double left = 30, right = 206, depthX = 22, depthY = -30;
    // A sine of two and a half periods about y = 142, its swing dying away as t goes from 0 to 1.
    const auto wave = [](double t) {
        return 142 + 70 * std::exp(-1.6 * t) * std::sin(t * 5 * M_PI);
    };
    Icon icon{"sonfell", 0x0B1E4A, 0x1D4E9E, {}};
    for (int i = 0; i < n; ++i) {
        // One strip's t1 is computed exactly as the next one's t0, so neighbouring strips share an
        // edge without a gap.
        const double t0 = double(i) / n, t1 = double(i + 1) / n;
        const double x0 = left + (right - left) * t0, x1 = left + (right - left) * t1;
        const double y0 = wave(t0), y1 = wave(t1);
        const double slope = std::atan2(y1 - y0, x1 - x0);
        // x1 is greater than x0, so the cosine stays positive: a level strip keeps the full
        // colour, and a steep one darkens towards 0.75 of it.
        const unsigned colour = shade(0x7FB6FF, 0.75 + 0.25 * std::cos(slope));
        icon.shapes.push_back(
            {{{x0 + depthX, y0 + depthY}, {x1 + depthX, y1 + depthY}, {x1, y1}, {x0, y0}}, colour});
    }
    return icon;
}

}  // namespace icons
