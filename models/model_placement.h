#pragma once
#include <vector>

#include "models/triangle_mesh.h"

namespace kv::model {

// Which way is up in a model file: +y (glTF's convention and most
// formats') or +z (3D Studio, 3MF, the printing and CAD formats).
enum class UpAxis { Y, Z };

// Where a model's scene keeps its pivot (the generators' usual distance).
inline constexpr double kPivotDepth = 400;

// The model in the viewer's world: its up axis turned to -y (the viewer's
// +y points down the screen), its front towards the eye, centred on the
// pivot (0, 0, kPivotDepth) and scaled so that, turning about the pivot,
// it fills about two thirds of the height of the start-up view. Points
// that are not finite take no part in the centre and size.
std::vector<Point3> placeModel(const std::vector<Point3>& points, UpAxis up);

// The radius of the sphere about the pivot a placed model fills.
double placedRadius();

}  // namespace kv::model
