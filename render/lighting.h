#pragma once
#include <array>

namespace kv {

// The lighting profile: r runs from 0 in steps of 0.001 while r < pi, and
// entry Round(cos r * 128) + 128 takes sin r (later writes replace earlier).
void buildLaR(std::array<double, 257>& LaR);

}  // namespace kv
