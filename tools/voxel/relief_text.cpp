#include "tools/voxel/relief_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "tools/common/fixed_format.h"
#include "tools/common/tool_error.h"

namespace gen {

namespace {

constexpr int kField = 10;
constexpr int kDecimals = 3;
const char* const kFieldRange =
    ", a number too long for its 10-character field (the scene file holds -9999.999 to "
    "99999.999).";

std::string number(double v) { return fixedField(v, kDecimals); }

// A number for a message: as the file would hold it, or short when it is
// far too large for any field.
std::string shown(double v) {
    if (std::isfinite(v) && std::fabs(v) < 1e12) return number(v);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

void checkExtent(const char* what, double v, const GreyMap& m) {
    if (!fitsField(v))
        throw ToolError("The input bitmap of " + std::to_string(m.W) + " x " + std::to_string(m.H) +
                        " pixels is too " + what + ": its relief would reach " + shown(v) +
                        kFieldRange);
}

}  // namespace

bool fitsField(double v) { return std::isfinite(v) && number(v).size() < kField; }

void checkGridFits(const GreyMap& m) {
    checkExtent("wide", gridX0(m.W), m);
    checkExtent("wide", gridX0(m.W) + kCellSize * m.W, m);
    checkExtent("tall", gridZ0(m.H), m);
    checkExtent("tall", gridZ0(m.H) + kCellSize * m.H, m);
}

void checkHeightsFit(const GreyMap& m, double magnitude) {
    if (m.g.empty()) return;
    const auto [lo, hi] = std::minmax_element(m.g.begin(), m.g.end());
    for (int grey : {int{*lo}, int{*hi}}) {
        const double y = magnitude * grey;
        if (!fitsField(y))
            throw ToolError("The Magnitude " + shown(magnitude) + " is too large for this bitmap: " +
                            "its heights would reach " + shown(y) + kFieldRange);
    }
}

std::string reliefSceneText(const std::vector<ReliefQuad>& quads, ColourDraw& colours) {
    std::array<int, kMaxBand + 1> counts{};
    for (const ReliefQuad& q : quads) ++counts[q.band];
    std::string out = "0 0 400\r\n";
    for (int band = kMaxBand; band >= 0; --band) {
        if (counts[band] == 0) continue;
        const int r = colours.next(), g = colours.next(), b = colours.next();
        out += "//" + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + " (" +
               std::to_string(counts[band]) + ")\r\n";
        for (const ReliefQuad& q : quads) {
            if (q.band != band) continue;
            for (double v : q.v) out += fixedField(v, kDecimals, kField);
            out += "\r\n";
        }
    }
    return out;
}

}  // namespace gen
