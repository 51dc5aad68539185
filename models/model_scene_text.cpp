/*
 * Turns a ModelScene into scene text in two passes: the first counts the polygons of each group,
 * because a group's header line states its count before its polygons follow. The second writes
 * group by group and reports each finished polygon to the TextBlocks.
 */
#include "models/model_scene_text.h"

#include <string>

#include "models/model_placement.h"
#include "tools/common/fixed_format.h"
#include "tools/common/scene_text.h"

namespace kv::model {

namespace {

void appendQuad(std::string& text, const ModelScene& scene, const QuadCorners& q) {
    for (uint32_t c : q.corner) {
        const Point3& p = scene.points[c];
        for (float v : {p.x, p.y, p.z})
            gen::appendFixed(text, double{v}, gen::kSceneDecimals, gen::kSceneField);
    }
    text += "\r\n";
}

std::string header(uint32_t colour, size_t count) {
    const auto channel = [colour](int shift) { return static_cast<int>(colour >> shift & 255); };
    return gen::colourGroupLine(channel(16), channel(8), channel(0), count);
}

}  // namespace

void writeModelScene(const ModelScene& scene, gen::TextBlocks& out) {
    std::vector<size_t> counts(scene.palette.size());
    // at() throws std::out_of_range for a group without a palette entry, before any text is added.
    for (const QuadCorners& q : scene.quads) ++counts.at(q.group);
    std::string& text = out.text();
    text += "0 0 " + std::to_string(static_cast<int>(kPivotDepth)) + "\r\n";
    text += "++light\r\n++zbuf\r\n";
    for (size_t g = 0; g < scene.palette.size(); ++g) {
        if (counts[g] == 0) continue;
        text += header(scene.palette[g], counts[g]);
        // Scanning all polygons for each group means they need not arrive sorted, and they keep
        // their order within a group.
        for (const QuadCorners& q : scene.quads) {
            if (q.group != g) continue;
            appendQuad(text, scene, q);
            out.blockDone();
        }
    }
}

}  // namespace kv::model
