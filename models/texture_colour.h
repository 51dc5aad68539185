#pragma once
#include <cstdint>
#include <optional>
#include <string>

struct aiScene;

namespace kv::model {

// The mean colour (0x00RRGGBB) of a material's texture: one the model file
// carries ("*0", or by its name), else a picture file of that name beside
// the model. Nothing when it cannot be read.
std::optional<uint32_t> textureMeanColour(const aiScene& scene, const std::string& modelPath,
                                          const std::string& textureName);

}  // namespace kv::model
