#pragma once
#include <cstddef>
#include <string>

namespace gen {

// The layout of the numbers in the scene files the generators and the
// model converter write: three decimals, right-aligned in fields of ten.
inline constexpr int kSceneDecimals = 3;
inline constexpr int kSceneField = 10;

// The line that opens a colour group of `count` polygons: "//R G B (count)"
// and CR LF.
std::string colourGroupLine(int r, int g, int b, size_t count);

}  // namespace gen
