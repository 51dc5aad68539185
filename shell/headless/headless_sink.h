#pragma once
#include <atomic>

#include "render/frame_sink.h"

namespace kv {

// Receives frames without showing them. After `limit` frames it asks the
// render thread to end, so the frame loop stops by itself.
class HeadlessSink : public FrameSink {
public:
    explicit HeadlessSink(long limit) : limit_(limit) {}
    bool present(PresentingThread& t, const uint32_t*, int, int) override {
        if (frames_.fetch_add(1, std::memory_order_relaxed) + 1 >= limit_) t.terminate();
        return true;
    }
    long frames() const { return frames_.load(std::memory_order_relaxed); }

private:
    const long limit_;
    std::atomic<long> frames_{0};
};

}  // namespace kv
