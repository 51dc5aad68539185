#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "base/types.h"

namespace kv {

// Whether a stop flag is given and raised: the resampling's way to leave a
// picture part-done when the load is called off.
inline bool stopRequested(const std::atomic<bool>* stop) {
    return stop && stop->load(std::memory_order_relaxed);
}

// A picture as the resampler reads it: its size, the pixels of a row, and
// the sums over boxes of a row's columns. Pixels hold three byte lanes
// (bits 16-23, 8-15, 0-7) that are summed each on its own.
class ResampleSource {
public:
    virtual ~ResampleSource() = default;
    virtual int32_t width() const = 0;
    virtual int32_t height() const = 0;
    // Row y's pixels: a pointer into the picture, or `scratch` (room for
    // width() pixels) filled with them.
    virtual const uint32_t* rowPixels(int32_t y, uint32_t* scratch) const = 0;
    // For each box i, columns edges[i] to edges[i + 1] of row y (the edges
    // rise and neighbouring boxes share their edge column): adds the sum of
    // lane l over the box to sums[3 * i + l]. Answers false, part-way, once
    // *stop is raised (stop may be null).
    virtual bool addBoxSums(int32_t y, const std::vector<int32_t>& edges, int64_t* sums,
                            const std::atomic<bool>* stop) const = 0;
    // How many rows from row y on (y included) hold the same pixels as it:
    // a resample adds up such rows once.
    virtual int32_t equalRows(int32_t) const { return 1; }
};

// A loaded picture as a resample source.
class RawImageSource : public ResampleSource {
public:
    explicit RawImageSource(const TRawImage& a) : a_(a) {}
    int32_t width() const override { return a_.MX; }
    int32_t height() const override { return a_.MY; }
    const uint32_t* rowPixels(int32_t y, uint32_t*) const override {
        return a_.P.get() + static_cast<size_t>(y) * static_cast<size_t>(a_.MX);
    }
    bool addBoxSums(int32_t y, const std::vector<int32_t>& edges, int64_t* sums,
                    const std::atomic<bool>* stop) const override;

private:
    const TRawImage& a_;
};

}  // namespace kv
