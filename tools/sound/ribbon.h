#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gen {

inline constexpr int64_t kMaxSamples = 10000;  // the viewer's polygon limit

// The height of a sample, value x 3.125e-5 x scale worked in extended
// precision, in fixed notation with two decimals (the value held, rounded
// to the nearest hundredth). A result that rounds to zero keeps the sign
// of the product: "-0.00" for a small negative value and for a zero with
// one negative factor (-640 at scale 0, 0 at scale -100).
std::string sampleHeight(int sample, int32_t scale);

// The progress bar position when sample i of n starts: 100 i / n rounded
// to the nearest integer, halves to the even neighbour.
int progressAt(int64_t i, int64_t n);

// The scene file text of a ribbon: the pivot line "0 0 " n + 30, the one
// group "bluer.bmp (n)", one quad per sample, CR LF line ends. progress gets
// progressAt(i, n) for every sample i that is a multiple of 16.
std::string ribbonSceneText(const std::vector<int16_t>& samples, int32_t thickness, int32_t scale,
                            const std::function<void(int)>& progress = {});

}  // namespace gen
