#pragma once
#include <array>
#include <cstdint>

#include "base/types.h"

namespace kv {

// Projects the four corners of polygon a at once with AVX-512, as
// Renderer::Tr1 does each: x / z * scale + centre and the same for y,
// rounded ties to even (hand-written: the eight divisions take one
// instruction, IEEE-exact like the scalar ones). When every corner has a
// usable 32-bit projection it writes xy (x1, y1 .. x4, y4) and answers
// true; otherwise it writes nothing and answers false, and the caller
// projects the corners one by one. Call it only when
// sweepPathOffered(SweepPath::Avx512).
bool projectQuadAvx512(const poly& a, double scale, double centreX, double centreY,
                       std::array<int32_t, 8>& xy);

}  // namespace kv
