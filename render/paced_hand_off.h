#pragma once
#include <cstdint>
#include <functional>
#include <mutex>

#include "render/frame_sink.h"

namespace kv {

// The hand-off of finished frames from the render thread to a display that
// shows them at its refresh ticks.
//
// present() (render thread) publishes the frame and calls wake(); the
// display side copies it with take() and, at its next refresh, paints the
// copy and calls shown(). Paced, present() returns only then, so the render
// thread draws one frame per refresh and every frame it draws is shown
// once. Unpaced, take() lets the render thread go on as soon as the frame
// is copied: it draws as fast as it can and a refresh shows the newest
// copy. Either way the render thread withdraws the image before present()
// returns, also when its wait ends early on a hold or end request, so the
// display never copies an image that is being redrawn. No allocation.
class PacedHandOff : public FrameSink {
public:
    using Copy = std::function<void(const uint32_t* image, int w, int h)>;

    PacedHandOff(std::function<void()> wake, bool paced) : wake_(std::move(wake)), paced_(paced) {}

    bool present(PresentingThread& t, const uint32_t* image, int w, int h) override;

    // Display side, one thread. Copies the published frame, if one waits
    // that was not taken yet; answers whether it did.
    bool take(const Copy& copy);
    // The frame taken last is on the screen: its render thread goes on.
    // Answers whether a thread waiting for it was let go.
    bool shown();
    bool paced() const { return paced_; }

private:
    void release(PresentingThread* t, uint64_t seq);

    const std::function<void()> wake_;
    const bool paced_;

    std::mutex m_;  // guards the fields below but released_
    const uint32_t* pending_ = nullptr;
    int w_ = 0, h_ = 0;
    PresentingThread* waiting_ = nullptr;
    uint64_t posted_ = 0;
    uint64_t taken_ = 0;

    uint64_t released_ = 0;  // written inside the waiting thread's signal()
};

}  // namespace kv
