#pragma once
#include <memory>

#include "render/frame_sink.h"
#include "render/render_thread.h"

namespace kv {

// Owns the current render thread Th and replaces it: every replacement asks
// the old thread to end and joins it before the new one is created, so two
// threads never draw into the frame at once and no thread object or frame
// image is left behind. ssp tells whether the renderer is frozen.
class RenderControl {
public:
    RenderControl(State& s, FrameSink& sink) : s_(s), sink_(sink) {}
    ~RenderControl() { endCurrent(); }

    Trd* Th() { return th_.get(); }

    // A new current thread, suspended exactly when the renderer is frozen.
    void create();
    // Asks the current thread to end and waits for it.
    void endCurrent();
    // A resize: the old thread ends, the frame takes width W, a new one starts.
    void relayout(int W);
    // SPACE: unfreezes a frozen renderer, freezes a running one.
    void toggleFreeze();
    // Before a scene load's file choice: holds a running renderer.
    void beginOpen();
    // After it: the old thread ends when a file was chosen (the caller then
    // loads it and calls create()); either way the renderer stays frozen.
    void chooseOpen(bool fileChosen);

private:
    State& s_;
    FrameSink& sink_;
    std::unique_ptr<Trd> th_;
};

}  // namespace kv
