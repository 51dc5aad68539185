#include "render/paced_hand_off.h"

namespace kv {

bool PacedHandOff::present(PresentingThread& t, const uint32_t* image, int w, int h) {
    uint64_t seq;
    {
        std::lock_guard<std::mutex> g(m_);
        pending_ = image;
        w_ = w;
        h_ = h;
        waiting_ = &t;
        seq = ++posted_;
    }
    wake_();
    const bool shown = t.waitUntil([&] { return released_ >= seq; });
    std::lock_guard<std::mutex> g(m_);
    pending_ = nullptr;
    waiting_ = nullptr;
    return shown;
}

bool PacedHandOff::take(const Copy& copy) {
    PresentingThread* t = nullptr;
    uint64_t seq = 0;
    {
        std::lock_guard<std::mutex> g(m_);
        // Withdrawn (the thread was held or ended meanwhile), or taken.
        if (!pending_ || taken_ == posted_) return false;
        copy(pending_, w_, h_);
        t = waiting_;
        seq = taken_ = posted_;
    }
    if (!paced_) release(t, seq);
    return true;
}

bool PacedHandOff::shown() {
    PresentingThread* t = nullptr;
    uint64_t seq = 0;
    {
        std::lock_guard<std::mutex> g(m_);
        // Only a thread still waiting for this very frame is released.
        if (!paced_ || !pending_ || posted_ != taken_) return false;
        t = waiting_;
        seq = taken_;
    }
    release(t, seq);
    return true;
}

// Outside m_: the waiting thread takes its own lock in signal(). The thread
// object is still there: render threads are ended and destroyed only on the
// display's own thread, the one calling here. A thread that withdrew its
// frame meanwhile gets a number it no longer waits for.
void PacedHandOff::release(PresentingThread* t, uint64_t seq) {
    t->signal([&] {
        if (released_ < seq) released_ = seq;
    });
}

}  // namespace kv
