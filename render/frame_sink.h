#pragma once
#include <cstdint>

namespace kv {

class Trd;

// Where finished frames go: the window's display surface, or a headless
// receiver. The image is the render thread's frame image: bottom-up rows
// (the first row in memory is the bottom of the picture), w * h pixels
// 0x00RRGGBB.
class FrameSink {
public:
    virtual ~FrameSink() = default;

    // Called on the render thread once per frame. Loads the image and has it
    // shown; returns once it is presented, answering true, or false when the
    // wait ended early on a hold or end request and the frame was never
    // shown. Any wait for the UI side must go through t.waitUntil(), which
    // also ends on a suspend or terminate request, so the UI side can never
    // deadlock against the render thread.
    virtual bool present(Trd& t, const uint32_t* image, int w, int h) = 0;
};

}  // namespace kv
