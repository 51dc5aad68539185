// The model converter's own steps on a mesh made in memory from the bytes,
// without the import library: the first byte chooses the polygon limit
// (1 to 64), the second the up axis, the third the number of points (1 to
// 64), then come the points (three raw floats each: NaN, infinities and
// huge values included) and the triangles (three corner numbers, some past
// the points, and a colour each). The scene made of it must hold at most
// the limit's polygons in at most ten groups, every corner a placed,
// finite point that fits the scene's number fields, and its text one line
// per polygon, group header and option.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "models/colour_groups.h"
#include "models/mesh_to_scene.h"
#include "models/model_scene_text.h"

namespace {

using kv::model::Point3;

float floatAt(const uint8_t* p) {
    float f;
    std::memcpy(&f, p, sizeof f);
    return f;
}

kv::model::TriangleMesh meshFrom(const uint8_t* data, size_t size, size_t points) {
    kv::model::TriangleMesh m;
    for (size_t i = 0; i < points && (i + 1) * 12 <= size; ++i)
        m.points.push_back(
            {floatAt(data + i * 12), floatAt(data + i * 12 + 4), floatAt(data + i * 12 + 8)});
    for (size_t at = points * 12; at + 6 <= size; at += 6) {
        for (int k = 0; k < 3; ++k) m.corners.push_back(data[at + size_t(k)] % (points + 2));
        m.colours.push_back(uint32_t{data[at + 3]} << 16 | uint32_t{data[at + 4]} << 8 |
                            data[at + 5]);
    }
    return m;
}

// Stops the run, saying which check failed.
#define check(ok)                                                       \
    do {                                                                \
        if (!(ok)) {                                                    \
            std::fprintf(stderr, "model_mesh_fuzz: failed: %s\n", #ok); \
            std::abort();                                               \
        }                                                               \
    } while (0)

void checkScene(const kv::model::Converted& c, size_t most) {
    const kv::model::ModelScene& s = c.scene;
    check(s.quads.size() <= most && !s.quads.empty());
    check(s.palette.size() <= kv::model::kMaxGroups);
    for (const auto& q : s.quads) {
        check(q.group < s.palette.size());
        for (uint32_t k : q.corner) {
            check(k < s.points.size());
            const Point3& p = s.points[k];
            for (float v : {p.x, p.y, p.z}) check(std::isfinite(v) && std::fabs(v) < 99999);
        }
    }
    std::string text;
    gen::TextBlocks blocks([&](std::string_view b) { text += b; });
    kv::model::writeModelScene(s, blocks);
    blocks.finish();
    std::vector<bool> used(s.palette.size());
    for (const auto& q : s.quads) used[q.group] = true;
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    check(lines == 3 + size_t(std::count(used.begin(), used.end(), true)) + s.quads.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    kv::model::ConvertOptions o;
    o.maxPolygons = 1 + data[0] % 64;
    o.up = data[1] & 1 ? kv::model::UpAxis::Z : kv::model::UpAxis::Y;
    const size_t points = 1 + data[2] % 64;
    const kv::model::TriangleMesh m = meshFrom(data + 3, size - 3, points);
    try {
        checkScene(kv::model::meshToScene(m, o), o.maxPolygons);
    } catch (const std::runtime_error&) {
        // nothing left to draw: refused, as the converter refuses it
    }
    return 0;
}
