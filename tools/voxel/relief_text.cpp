#include "tools/voxel/relief_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/common/fixed_format.h"
#include "tools/common/scene_text.h"
#include "tools/common/tool_error.h"

namespace gen {

namespace {

constexpr int kField = kSceneField;
constexpr int kDecimals = kSceneDecimals;
const char* const kFieldRange =
    ", a number too long for its 10-character field (the scene file holds -9999.999 to "
    "99999.999).";

std::string number(double v) { return fixedField(v, kDecimals); }
std::string field(double v) { return fixedField(v, kDecimals, kField); }

// A number for a message: as the file would hold it, or short when it is
// far too large for any field.
std::string shown(double v) {
    if (std::isfinite(v) && std::fabs(v) < 1e12) return number(v);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// The numbers at the grid's edges: the x of its first and last corner
// columns ("wide") and the z of its first and last corner rows ("tall").
struct Extent {
    const char* what;
    double v;
};

std::array<Extent, 4> gridExtents(int W, int H) {
    return {{{"wide", gridX0(W)},
             {"wide", gridX0(W) + kCellSize * W},
             {"tall", gridZ0(H)},
             {"tall", gridZ0(H) + kCellSize * H}}};
}

void checkExtent(const char* what, double v, const GreyMap& m) {
    if (!fitsField(v))
        throw ToolError("The input bitmap of " + std::to_string(m.W) + " x " + std::to_string(m.H) +
                        " pixels is too " + what + ": its relief would reach " + shown(v) +
                        kFieldRange);
}

// The text in its field of each number a relief holds, worked out once:
// the x of every column, the z of every row and the height of every grey.
struct FieldTexts {
    std::vector<std::string> x, z, height;
};

FieldTexts fieldTexts(const Relief& relief) {
    FieldTexts t;
    for (int column = 0; column <= relief.map.W; ++column) t.x.push_back(field(relief.x(column)));
    for (int row = 0; row <= relief.map.H; ++row) t.z.push_back(field(relief.z(row)));
    for (int grey = 0; grey <= 255; ++grey) t.height.push_back(field(relief.height(grey)));
    return t;
}

// One line: x y z of each corner in its field.
void appendQuad(std::string& out, const Relief& relief, const FieldTexts& t, size_t i) {
    for (int c = 0; c < 4; ++c) {
        const GridPoint p = relief.corner(i, c);
        out += t.x[static_cast<size_t>(p.column)];
        out += t.height[static_cast<size_t>(relief.grey(p))];
        out += t.z[static_cast<size_t>(p.row)];
    }
    out += "\r\n";
}

}  // namespace

bool fitsField(double v) { return std::isfinite(v) && number(v).size() < kField; }

bool gridFits(int W, int H) {
    for (const Extent& e : gridExtents(W, H))
        if (!fitsField(e.v)) return false;
    return true;
}

void checkGridFits(const GreyMap& m) {
    for (const Extent& e : gridExtents(m.W, m.H)) checkExtent(e.what, e.v, m);
}

void checkHeightsFit(const GreyMap& m, double magnitude) {
    if (m.g.empty()) return;
    const auto [lo, hi] = std::minmax_element(m.g.begin(), m.g.end());
    for (int grey : {int{*lo}, int{*hi}}) {
        const double y = magnitude * grey;
        if (!fitsField(y))
            throw ToolError("The Magnitude " + shown(magnitude) +
                            " is too large for this bitmap: " + "its heights would reach " +
                            shown(y) + kFieldRange);
    }
}

void writeReliefScene(const Relief& relief, ColourDraw& colours, TextBlocks& out) {
    std::array<int, kMaxBand + 1> counts{};
    for (uint8_t band : relief.bands) ++counts[band];
    const FieldTexts texts = fieldTexts(relief);
    std::string& text = out.text();
    text += "0 0 400\r\n";
    for (int band = kMaxBand; band >= 0; --band) {
        if (counts[band] == 0) continue;
        const int r = colours.next(), g = colours.next(), b = colours.next();
        text += colourGroupLine(r, g, b, static_cast<size_t>(counts[band]));
        for (size_t i = 0; i < relief.size(); ++i) {
            if (relief.bands[i] != band) continue;
            appendQuad(text, relief, texts, i);
            out.blockDone();
        }
    }
}

}  // namespace gen
