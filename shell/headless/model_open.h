#pragma once
#include <functional>
#include <string>

#include "models/conversion_child.h"
#include "scene/scene_reader.h"

namespace kv {

// Waits for a conversion child to end; it may cancel it.
using ConversionWait = std::function<void(model::ConversionChild&)>;

// Waits for the child without a time limit of its own (the child has one).
void waitToEnd(model::ConversionChild& child);

// The program that converts models (`PROGRAM --convert`): this program's
// own file, unless another is set (tests that are not the viewer set it).
const std::string& converterProgram();
void setConverterProgram(const std::string& program);

// Reads a scene file, or a model file (model::isModelFile) converted into a
// scene in a child process first: `wait` waits for it. The scene read goes
// on as readScene's; a model that cannot be converted throws InputError
// naming the model and the converter's reason, and changes nothing. The
// converter's note (a simplified model) goes to the log and the user.
SceneRead readSceneOrModel(const SceneTables& current, const std::string& path, SceneHost& host,
                           const ConversionWait& wait = waitToEnd);

}  // namespace kv
