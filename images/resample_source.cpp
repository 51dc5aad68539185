#include "images/resample_source.h"

#include <algorithm>

namespace kv {

namespace {

// Columns summed between two looks at the stop flag: a row of a picture
// many million pixels wide is left within a fraction of a millisecond.
constexpr int32_t kStopStride = 1 << 16;

}  // namespace

bool RawImageSource::addBoxSums(int32_t y, const std::vector<int32_t>& edges, int64_t* sums,
                                const std::atomic<bool>* stop) const {
    const uint32_t* row = rowPixels(y, nullptr);
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        int64_t* box = sums + 3 * i;
        for (int32_t from = edges[i]; from <= edges[i + 1]; from += kStopStride) {
            if (stopRequested(stop)) return false;
            const int32_t to = std::min(edges[i + 1], from + kStopStride - 1);
            int64_t r = 0, g = 0, b = 0;
            for (int32_t x = from; x <= to; ++x) {
                r += (row[x] >> 16) & 255;
                g += (row[x] >> 8) & 255;
                b += row[x] & 255;
            }
            box[0] += r;
            box[1] += g;
            box[2] += b;
        }
    }
    return true;
}

}  // namespace kv
