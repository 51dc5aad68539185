#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "render/frame_sink.h"
#include "render/renderer.h"

namespace kv {

// The render thread: runs the frame loop on its own std::thread, drawing
// each frame with a renderer of its own.
//
// Suspension is counted. suspend() raises the count and, while the thread
// runs, returns only once it has parked at its safe point: the top of the
// frame loop, where rott is clear and no vertex is being read. resume()
// lowers the count; the thread runs while it is 0. A thread created
// suspended runs nothing, not even its start steps, until resumed.
// terminate() asks the thread to end and wakes it if it is parked, so it
// ends without drawing another frame; join() waits for the end. Both a
// hold and an end request make the frame in progress end early (within a
// few thousand samples) without being shown, so neither waits for a long
// frame; a held thread draws that frame again from the start.
class Trd : public PresentingThread {
public:
    Trd(State& s, FrameSink& sink, bool createSuspended);
    ~Trd();  // asks the thread to end and joins it
    Trd(const Trd&) = delete;
    Trd& operator=(const Trd&) = delete;

    void suspend();
    void resume();
    void terminate() override;
    void join();
    bool terminated() const;
    bool suspended() const;
    // Waits at most `limit` for the thread to end; answers whether it has.
    bool waitEnded(std::chrono::milliseconds limit);

    // Milliseconds from the time-stamp counter.
    double gtl() const;

    // For frame sinks (see PresentingThread).
    bool waitUntil(const std::function<bool()>& done) override;
    void signal(const std::function<void()>& change) override;

private:
    void execute();
    bool park();  // false when the thread is to end

    State& S;
    Renderer r_;  // draws the frames
    FrameSink& sink_;
    const int w_, h_;

    mutable std::mutex m_;
    std::condition_variable cv_;
    int suspendCount_;
    bool terminateRequested_ = false;
    bool parked_ = false;
    bool ended_ = false;
    // Raised with every hold or end request, so a long frame is abandoned.
    std::atomic<bool> stopFrame_{false};
    std::thread th_;
};

}  // namespace kv
