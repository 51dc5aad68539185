#pragma once
#include <string>
#include <vector>

namespace icons {

struct Point {
    double x, y;
};

// A filled polygon with a dark outline; colours are 0xRRGGBB.
struct Shape {
    std::vector<Point> corners;
    unsigned fill;
};

// A program's icon on a 256 by 256 canvas: a rounded square shaded from
// top to bottom, and on it shapes painted in order (the last in front).
struct Icon {
    std::string name;
    unsigned top, bottom;
    std::vector<Shape> shapes;
};

inline constexpr double kCanvas = 256;

// The viewer: a hilly relief seen in perspective, as it draws one.
Icon viewerIcon();
// The bitmap generator: columns of a relief made from a small bitmap.
Icon reliefIcon();
// The sound generator: a ribbon following a fading wave.
Icon ribbonIcon();

}  // namespace icons
