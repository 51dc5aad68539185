#include "tools/sound/ribbon.h"

#include <charconv>
#include <cstdlib>

namespace gen {

std::string sampleHeight(int sample, int32_t scale) {
    // sample x 3.125e-5 x scale in extended precision, written with two
    // decimals by rounding the value it holds. A value exactly half-way in
    // decimals lands a little to one side of it in extended precision
    // (8 x 100 / 32000 = 0.025 comes out just below and is written 0.02).
    // A zero with one negative factor keeps its sign: -0.00.
    const long double y =
        static_cast<long double>(sample) * 3.125e-5L * static_cast<long double>(scale);
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, y, std::chars_format::fixed, 2).ptr;
    return std::string(text, end);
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
