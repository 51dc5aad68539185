#pragma once
#include <string>

#include "models/model_placement.h"
#include "models/triangle_mesh.h"

namespace kv::model {

// A model file read into one mesh in the model's own axes.
struct ImportedModel {
    TriangleMesh mesh;
    UpAxis up = UpAxis::Y;
};

// Reads a model file of any format the import library knows: triangulated,
// identical vertices joined, the node tree's transforms applied, points
// and lines dropped. Each triangle takes its material's diffuse colour, the
// mean colour of its diffuse texture when that can be read, or the mean of
// its vertices' colours when it has them. Throws std::runtime_error with
// the importer's reason.
ImportedModel importModel(const std::string& path);

// The up axis a model file of this name has by its format's convention.
UpAxis upAxisOfFormat(const std::string& path);

}  // namespace kv::model
