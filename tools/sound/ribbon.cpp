#include "tools/sound/ribbon.h"

#include <charconv>

#include "tools/common/fixed_format.h"

namespace gen {

namespace {

constexpr int kHeightDecimals = 2;

// sample x 3.125e-5 x scale in extended precision, written with two
// decimals by rounding the value it holds. A value exactly half-way in
// decimals lands a little to one side of it in extended precision
// (8 x 100 / 32000 = 0.025 comes out just below and is written 0.02).
// A zero with one negative factor keeps its sign: -0.00.
void appendSampleHeight(std::string& out, int sample, int32_t scale) {
    const long double y =
        static_cast<long double>(sample) * 3.125e-5L * static_cast<long double>(scale);
    appendFixed(out, y, kHeightDecimals);
}

void appendInteger(std::string& out, int64_t v) {
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, v).ptr);
}

// One quad: from x = x0, y = yp to x = x0 + 1, y = yc, at both depths.
void appendQuad(std::string& out, int64_t x0, const std::string& yp, const std::string& yc,
                const std::string& zNear, const std::string& zFar) {
    for (int corner = 0; corner < 4; ++corner) {
        if (corner > 0) out += ' ';
        appendInteger(out, x0 + corner / 2);
        out += ' ';
        out += corner < 2 ? yp : yc;
        out += ' ';
        out += corner % 2 == 0 ? zNear : zFar;
    }
    out += "\r\n";
}

}  // namespace

std::string sampleHeight(int sample, int32_t scale) {
    std::string text;
    appendSampleHeight(text, sample, scale);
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
    // Each line: four x of at most 7 characters, four heights of at most 14,
    // the depths, eleven blanks and the line end.
    out.reserve(out.size() +
                static_cast<size_t>(n) * (4 * 7 + 4 * 14 + 2 * (zNear.size() + zFar.size()) + 13));
    std::string yp, yc;
    appendSampleHeight(yp, 0, scale);
    for (int64_t i = 0; i < n; ++i) {
        if (i % 16 == 0 && progress) progress(progressAt(i, n));
        yc.clear();
        appendSampleHeight(yc, samples[static_cast<size_t>(i)], scale);
        appendQuad(out, x0 + i, yp, yc, zNear, zFar);
        yp.swap(yc);
    }
    return out;
}

}  // namespace gen
