#pragma once
#include <cstddef>
#include <string>

namespace kv::model {

// The whole conversion of a model file into a scene file (written
// complete or not at all), at most maxPolygons polygons. Answers the
// notes for the user (empty when there are none); throws
// std::runtime_error with the reason when the model cannot be read or
// the scene cannot be written.
std::string convertModelFile(const std::string& model, const std::string& scene,
                             size_t maxPolygons);

}  // namespace kv::model
