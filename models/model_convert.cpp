/*
 * Chains import, conversion and writing. The first two steps finish before the write begins, so a
 * model that cannot be read or leaves nothing to draw throws before any scene text is produced.
 */
#include "models/model_convert.h"

#include <string>

#include "models/mesh_to_scene.h"
#include "models/model_import.h"
#include "tools/common/atomic_write.h"

namespace kv::model {

std::string convertModelFile(const std::string& model, const std::string& scene,
                             size_t maxPolygons) {
    const ImportedModel imported = importModel(model);
    ConvertOptions o;
    o.maxPolygons = maxPolygons;
    o.up = imported.up;
    const Converted c = meshToScene(imported.mesh, o);
    gen::writeFileAtomically(scene, [&](gen::TextBlocks& out) { writeModelScene(c.scene, out); });
    return c.note;
}

}  // namespace kv::model
