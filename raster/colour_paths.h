#pragma once
#include <cstdint>

#include "raster/draw_target.h"
#include "raster/lit_colour.h"
#include "raster/sweep.h"
#include "raster/sweep_path.h"
#include "raster/vector_walk.h"

namespace kv {

// Whether the vector walks take a colour: a lit one only where its
// products fit 32 bits.
inline bool vectorTakes(const PlainColour&) { return true; }
inline bool vectorTakes(const LitColour& c) { return c.quick(); }
inline bool vectorTakes(const SolidColour&) { return true; }

// The vector walk of each fill for each colour.
inline void walkVector(const SampleRun& r, uint32_t mv, uint32_t* q, const PlainColour&) {
    walkPlainAvx512(r, mv, q);
}
inline void walkVector(const SampleRun& r, uint32_t mv, uint32_t* q, const LitColour& c) {
    walkLitAvx512(r, mv, q, c.lum());
}
inline void walkVector(const SampleRun& r, uint32_t mv, uint32_t* q, const SolidColour& c) {
    walkSolidAvx512(r, mv, q, c.c);
}
inline void walkVector(const SampleRun& r, const DepthWalk& d, const PlainColour&) {
    walkDepthPlainAvx512(r, d);
}
inline void walkVector(const SampleRun& r, const DepthWalk& d, const LitColour& c) {
    walkDepthLitAvx512(r, d, c.lum());
}
inline void walkVector(const SampleRun& r, const DepthWalk& d, const SolidColour& c) {
    walkDepthSolidAvx512(r, d, c.c);
}

// Sweeps with Shader<Colour, Path>{t, extra..., make()}, its colour built
// in place (a lit colour keeps tables that are not worth copying). On the
// vector path a shader may hand runs to the vector walks; a colour they do
// not take is swept on the scalar path.
template <template <class, SweepPath> class Shader, class Make, class... Extra>
void sweepColoured(const DrawTarget& t, const Quad& c, const texture& a, double eQuality, Make make,
                   const Extra&... extra) {
    using Colour = decltype(make());
    if (sweepPath() == SweepPath::Avx512) {
        Shader<Colour, SweepPath::Avx512> sh{t, extra..., make()};
        if (vectorTakes(sh.colour)) return sweepQuad<SweepPath::Avx512>(t, c, a, eQuality, sh);
    }
    Shader<Colour, SweepPath::Scalar> sh{t, extra..., make()};
    sweepQuad<SweepPath::Scalar>(t, c, a, eQuality, sh);
}

// sweepColoured with make()'s colour, worked out once where the texture
// is of one colour: every sample then draws that colour, and no walk
// reads a texel.
template <template <class, SweepPath> class Shader, class Make, class... Extra>
void sweepWith(const DrawTarget& t, const Quad& c, const texture& a, double eQuality, Make make,
               const Extra&... extra) {
    if (!a.solid()) return sweepColoured<Shader>(t, c, a, eQuality, make, extra...);
    const SolidColour solid{make()(a.at(0, 0))};
    sweepColoured<Shader>(
        t, c, a, eQuality, [solid] { return solid; }, extra...);
}

}  // namespace kv
