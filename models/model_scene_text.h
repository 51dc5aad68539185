#pragma once
#include <cstdint>
#include <vector>

#include "models/triangle_mesh.h"
#include "tools/common/text_blocks.h"

namespace kv::model {

// A converted model as a scene: the placed points, the polygons and the
// colours of their groups.
struct ModelScene {
    std::vector<Point3> points;
    std::vector<QuadCorners> quads;
    std::vector<uint32_t> palette;
};

// The scene file's text, as the generators write theirs (CR LF line ends,
// every number with three decimals in a field of 10 characters): the pivot
// line, option lines that switch lighting and the depth buffer on (flat
// colours without either show only outlines), then one colour group per
// colour that has polygons, in palette order.
void writeModelScene(const ModelScene& scene, gen::TextBlocks& out);

}  // namespace kv::model
