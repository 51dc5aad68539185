/*
 * Reads a model file with Assimp and flattens the result into one TriangleMesh. importModel
 * settles one colour per material, then appends the meshes one after another; a mesh with vertex
 * colours uses those instead of its material's. The local importer owns the aiScene, so everything
 * kept is copied out before the function returns.
 */
#include "models/model_import.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "models/model_files.h"
#include "models/texture_colour.h"

namespace kv::model {

namespace {

// What is left of a material's colour when the file gives none.
constexpr uint32_t kPlainGrey = 0xC0C0C0u;
// A black material (one shown only by its highlights or a texture of
// another kind) would not show on the black background: it is drawn dark
// grey.
constexpr uint32_t kDarkGrey = 0x505050u;

// The brightest channel decides, so a dark but saturated colour survives: 0x000018 (blue 24) is
// kept, 0x171717 (all 23) becomes 0x505050. Texture means and vertex colours do not pass through
// here.
uint32_t visible(uint32_t c) {
    const uint32_t brightest = std::max({c >> 16 & 255, c >> 8 & 255, c & 255});
    return brightest < 24 ? kDarkGrey : c;
}

uint32_t packed(const aiColor4D& c) {
    const auto channel = [](float v) {
        // A NaN would pass through the clamp and lround has no defined result for it, so a channel
        // that is not finite becomes 0.75, packed as 191.
        const float x = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.75f;
        return static_cast<uint32_t>(std::lround(x * 255));
    };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// A material's colour: its diffuse texture's mean, else its diffuse (or
// base) colour.
uint32_t materialColour(const aiScene& scene, const aiMaterial& m, const std::string& path) {
    aiString texture;
    // A texture that is named but cannot be read falls through to the next type, and then to the
    // plain colours below.
    for (aiTextureType type : {aiTextureType_DIFFUSE, aiTextureType_BASE_COLOR})
        if (m.GetTexture(type, 0, &texture) == AI_SUCCESS)
            if (const auto mean = textureMeanColour(scene, path, texture.C_Str())) return *mean;
    aiColor4D c;
    if (m.Get(AI_MATKEY_COLOR_DIFFUSE, c) == AI_SUCCESS) return visible(packed(c));
    if (m.Get(AI_MATKEY_BASE_COLOR, c) == AI_SUCCESS) return visible(packed(c));
    return kPlainGrey;
}

// Needs colour set 0 and a three-cornered face; addMesh checks both before calling.
uint32_t vertexColourMean(const aiMesh& mesh, const aiFace& f) {
    aiColor4D sum(0, 0, 0, 0);
    for (unsigned k = 0; k < 3; ++k) sum = sum + mesh.mColors[0][f.mIndices[k]];
    return packed(sum / 3.0f);
}

// Appends one mesh's triangles (its points and lines were dropped).
void addMesh(const aiMesh& mesh, uint32_t colour, TriangleMesh& out) {
    // Face indices count from the mesh's own first vertex: with 100 points already in out, index 2
    // becomes corner 102.
    const auto first = static_cast<uint32_t>(out.points.size());
    for (unsigned v = 0; v < mesh.mNumVertices; ++v)
        out.points.push_back({mesh.mVertices[v].x, mesh.mVertices[v].y, mesh.mVertices[v].z});
    const bool coloured = mesh.HasVertexColors(0);
    for (unsigned i = 0; i < mesh.mNumFaces; ++i) {
        const aiFace& f = mesh.mFaces[i];
        // Corners and colours must grow three to one, so a skipped face adds to neither.
        if (f.mNumIndices != 3) continue;
        for (unsigned k = 0; k < 3; ++k) out.corners.push_back(first + f.mIndices[k]);
        out.colours.push_back(coloured ? vertexColourMean(mesh, f) : colour);
    }
}

}  // namespace

UpAxis upAxisOfFormat(const std::string& path) {
    const std::string ext = lowerEnding(path);
    return ext == ".3ds" || ext == ".3mf" || ext == ".stl" ? UpAxis::Z : UpAxis::Y;
}

ImportedModel importModel(const std::string& path) {
    Assimp::Importer importer;
    // The SortByPType step requested below reads this setting, so it must be set before ReadFile
    // runs.
    importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE,
                                aiPrimitiveType_POINT | aiPrimitiveType_LINE);
    const aiScene* scene =
        importer.ReadFile(path, aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                                    aiProcess_PreTransformVertices | aiProcess_SortByPType |
                                    aiProcess_ValidateDataStructure);
    if (!scene) {
        const std::string why = importer.GetErrorString();
        if (why.empty()) throw std::runtime_error("the file holds no model that can be read");
        // What is left once points and lines are dropped.
        if (why == "No meshes remaining")
            throw std::runtime_error("the model holds only points or lines, no surfaces");
        throw std::runtime_error(why);
    }
    ImportedModel model;
    model.up = upAxisOfFormat(path);
    std::vector<uint32_t> colours(scene->mNumMaterials, kPlainGrey);
    for (unsigned m = 0; m < scene->mNumMaterials; ++m)
        colours[m] = materialColour(*scene, *scene->mMaterials[m], path);
    // PreTransformVertices has already applied the node transforms to the vertices, so a flat walk
    // over the meshes is enough and the node tree is not visited.
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
        const aiMesh& mesh = *scene->mMeshes[i];
        addMesh(mesh,
                mesh.mMaterialIndex < colours.size() ? colours[mesh.mMaterialIndex] : kPlainGrey,
                model.mesh);
    }
    return model;
}

}  // namespace kv::model
