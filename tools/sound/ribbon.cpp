#include "tools/sound/ribbon.h"

#include <cstdlib>

namespace gen {

namespace {

// The sign of sample x 3.125e-5 x scale worked in floating point: a zero
// product is negative when exactly one factor is negative, so a negative
// sample times a scale of 0, or a sample of 0 times a negative scale,
// gives -0.
bool negativeProduct(int sample, int32_t scale) {
    const int64_t v = static_cast<int64_t>(sample) * scale;
    if (v != 0) return v < 0;
    return (sample < 0 && scale == 0) || (sample == 0 && scale < 0);
}

}  // namespace

std::string sampleHeight(int sample, int32_t scale) {
    // value = sample x scale / 32000 exactly; in hundredths that is / 320.
    const int64_t v = static_cast<int64_t>(sample) * scale;
    const int64_t hundredths = (std::llabs(v) + 160) / 320;
    std::string text = negativeProduct(sample, scale) ? "-" : "";
    text += std::to_string(hundredths / 100);
    text += '.';
    text += static_cast<char>('0' + hundredths % 100 / 10);
    text += static_cast<char>('0' + hundredths % 10);
    return text;
}

int progressAt(int64_t i, int64_t n) {
    const int64_t num = 100 * i;
    int64_t q = num / n;
    const int64_t twice = 2 * (num % n);
    if (twice > n || (twice == n && q % 2 == 1)) ++q;
    return static_cast<int>(q);
}

std::string ribbonSceneText(const std::vector<int16_t>& samples, int32_t thickness, int32_t scale,
                            const std::function<void(int)>& progress) {
    const auto n = static_cast<int64_t>(samples.size());
    const int64_t x0 = -(n / 2), zc = n + 30;
    const std::string zNear = std::to_string(zc - thickness), zFar = std::to_string(zc + thickness);
    std::string out = "0 0 " + std::to_string(zc) + "\r\nbluer.bmp (" + std::to_string(n) + ")\r\n";
    std::string yp = sampleHeight(0, scale);
    for (int64_t i = 0; i < n; ++i) {
        if (i % 16 == 0 && progress) progress(progressAt(i, n));
        const std::string yc = sampleHeight(samples[i], scale);
        const std::string xa = std::to_string(x0 + i), xb = std::to_string(x0 + i + 1);
        out += xa + ' ' + yp + ' ' + zNear + ' ' + xa + ' ' + yp + ' ' + zFar + ' ' + xb + ' ' + yc +
               ' ' + zNear + ' ' + xb + ' ' + yc + ' ' + zFar + "\r\n";
        yp = yc;
    }
    return out;
}

}  // namespace gen
