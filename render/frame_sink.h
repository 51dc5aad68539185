#pragma once
#include <cstdint>
#include <functional>

namespace kv {

// What a frame sink may do with the thread presenting a frame to it (the
// render thread Trd): wait for the UI side, ending early on a hold or end
// request; change what the thread waits for and wake it; ask it to end.
class PresentingThread {
public:
    // Waits until done() holds, or until a suspend or terminate request
    // arrives; answers done(). done() runs under the thread's lock; the
    // other side changes what it reads inside signal().
    virtual bool waitUntil(const std::function<bool()>& done) = 0;
    virtual void signal(const std::function<void()>& change) = 0;
    virtual void terminate() = 0;

protected:
    ~PresentingThread() = default;
};

// Where finished frames go: the window's display surface, or a headless
// receiver. The image is the frame the renderer drew (its frame buffer q):
// top-down rows (the first row in memory is the top of the picture), w * h
// pixels 0x00RRGGBB.
class FrameSink {
public:
    virtual ~FrameSink() = default;

    // Called on the render thread once per frame. Loads the image and has it
    // shown; returns once it is presented, answering true, or false when the
    // wait ended early on a hold or end request and the frame was never
    // shown. Any wait for the UI side must go through t.waitUntil(), which
    // also ends on a suspend or terminate request, so the UI side can never
    // deadlock against the render thread.
    virtual bool present(PresentingThread& t, const uint32_t* image, int w, int h) = 0;
};

}  // namespace kv
