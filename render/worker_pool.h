#pragma once
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace kv {

// Persistent helper threads for the frame steps that split into parts.
// run(job) calls job(part) for every part 0..size()-1 at once: part 0 on the
// calling thread, the others on the helpers, and returns when all are done.
// Nothing is allocated or started per call; between calls the helpers wait
// on an atomic counter. With one part there are no helpers and run() is a
// plain call. Only one thread may call run() at a time (the render thread).
class WorkerPool {
public:
    explicit WorkerPool(int parts);
    ~WorkerPool();  // wakes the helpers to end and joins them
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The parts of the calls, 1..capacity(): all of them at first.
    int size() const { return active_; }
    int capacity() const { return parts_; }
    // The parts of the next calls, held to 1..capacity(); the helpers past
    // them sit those calls out, and sleep once they have watched a while.
    void setParts(int n);
    // Tells the helpers that no call follows soon (the caller is about to
    // wait for something slow, the display, say): they sleep at once
    // instead of watching for the next call. The next call clears it.
    void rest() { resting_.store(true, std::memory_order_relaxed); }

    template <class Job>
    void run(Job& job) {
        if (active_ == 1) {
            job(0);
            return;
        }
        dispatch(&job, [](void* j, int part) { (*static_cast<Job*>(j))(part); });
    }

private:
    using Call = void (*)(void*, int);
    void dispatch(void* job, Call call);
    void helper(int part);

    const int parts_;
    int active_;
    // The job of the current call; written before generation_ moves on and
    // read by the helpers after they see it move.
    void* job_ = nullptr;
    Call call_ = nullptr;
    // A call's serial number times kCallStep plus its parts: a helper
    // learns from the one value it saw change whether it takes part.
    static constexpr uint32_t kCallStep = 256;
    std::atomic<uint32_t> generation_{0};
    std::atomic<int32_t> pending_{0};
    // The parts of the calls to come, for the helpers past those of the
    // last call they saw: they wait on this, not on generation_, so calls
    // they sit out do not wake them.
    std::atomic<int32_t> parts_ahead_;
    std::atomic<bool> ending_{false};
    std::atomic<bool> resting_{false};
    std::vector<std::thread> helpers_;
};

// Waits until a reaches at least n; a is raised (and notified) by another part
// of the same run.
void waitAtLeast(const std::atomic<int32_t>& a, int32_t n);

// How many parts the frame steps are split into on this machine.
int defaultWorkers();

}  // namespace kv
