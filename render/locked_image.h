#pragma once
#include <mutex>

#include "base/types.h"

namespace kv {

// The background picture: set by the UI side, read (and, for the stretched
// placement, replaced by its resampled copy) by the render thread. Readers
// get their own reference to the pixel block, so a block is never freed
// while one side still draws from it.
class LockedImage {
public:
    TRawImage get() const {
        std::lock_guard<std::mutex> g(m_);
        return img_;
    }
    void set(TRawImage img) {
        std::lock_guard<std::mutex> g(m_);
        img_ = std::move(img);
    }
    // Stores next only while the picture is still the one `seen` was read
    // from, so a picture set meanwhile by the UI side is not overwritten.
    bool replace(const TRawImage& seen, TRawImage next) {
        std::lock_guard<std::mutex> g(m_);
        if (img_.P != seen.P || img_.MX != seen.MX || img_.MY != seen.MY) return false;
        img_ = std::move(next);
        return true;
    }

private:
    mutable std::mutex m_;
    TRawImage img_;
};

}  // namespace kv
