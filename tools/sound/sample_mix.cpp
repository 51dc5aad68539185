#include "tools/sound/sample_mix.h"

#include <cmath>

namespace gen {

int16_t mixToSample(const double* frame, int channels) {
    double sum = 0;
    for (int c = 0; c < channels; ++c) sum += frame[c];
    // 32768 is a power of two, so the product is exact; the quotient is
    // exact whenever the mean is a half, so ties are seen as ties.
    const double v = std::nearbyint(sum * 32768.0 / channels);
    if (std::isnan(v)) return 0;
    if (v >= 32767) return 32767;
    if (v <= -32768) return -32768;
    return static_cast<int16_t>(v);
}

}  // namespace gen
