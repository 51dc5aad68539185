#include "render/worker_pool.h"

#include <algorithm>
#include <chrono>

#include "render/usable_cores.h"

namespace kv {

namespace {

// Frame steps follow each other closely, so a waiting side first watches
// the counter for a while before it sleeps on it, which saves a sleep and
// a wake-up per step. The while is a time, not a count of pauses (a pause
// lasts from a few cycles to over a hundred, processor by processor): long
// enough to cover the draw order's sort between two steps, as a sleeping
// processor can take longer still to wake on some machines.
constexpr auto kWatch = std::chrono::microseconds(150);
constexpr int kPausesPerLook = 16;

inline void pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Waits until a's value differs from old, answering the new value; stops
// watching early (and sleeps) once *rest is raised.
template <class T>
T waitChange(const std::atomic<T>& a, T old, const std::atomic<bool>* rest = nullptr) {
    const auto until = std::chrono::steady_clock::now() + kWatch;
    do {
        for (int i = 0; i < kPausesPerLook; ++i) {
            const T now = a.load(std::memory_order_acquire);
            if (now != old) return now;
            pause();
        }
        if (rest && rest->load(std::memory_order_relaxed)) break;
    } while (std::chrono::steady_clock::now() < until);
    a.wait(old, std::memory_order_acquire);
    return a.load(std::memory_order_acquire);
}

}  // namespace

WorkerPool::WorkerPool(int parts)
    : parts_(std::clamp(parts, 1, static_cast<int>(kCallStep) - 1)),
      active_(parts_),
      parts_ahead_(parts_) {
    helpers_.reserve(static_cast<size_t>(parts_ - 1));
    for (int part = 1; part < parts_; ++part) helpers_.emplace_back([this, part] { helper(part); });
}

WorkerPool::~WorkerPool() {
    if (helpers_.empty()) return;
    ending_.store(true, std::memory_order_relaxed);  // published by the stores below
    parts_ahead_.store(parts_, std::memory_order_seq_cst);
    parts_ahead_.notify_all();
    generation_.fetch_add(kCallStep, std::memory_order_release);
    generation_.notify_all();
    for (auto& t : helpers_) t.join();
}

void WorkerPool::setParts(int n) {
    const int was = active_;
    active_ = std::clamp(n, 1, parts_);
    if (active_ == was) return;
    parts_ahead_.store(active_, std::memory_order_seq_cst);  // see dispatch
    if (active_ > was) parts_ahead_.notify_all();
}

void WorkerPool::dispatch(void* job, Call call) {
    job_ = job;
    call_ = call;
    pending_.store(active_ - 1, std::memory_order_relaxed);
    resting_.store(false, std::memory_order_relaxed);
    const uint32_t serial = generation_.load(std::memory_order_relaxed) / kCallStep + 1;
    // A sequentially consistent store: notify_all looks whether anyone
    // sleeps on the value before it wakes them, and that look must not come
    // before the store (a waiter that had just checked the old value would
    // sleep through the call, and the call would never end).
    generation_.store(serial * kCallStep + static_cast<uint32_t>(active_),
                      std::memory_order_seq_cst);
    generation_.notify_all();
    call(job, 0);
    for (int32_t left = pending_.load(std::memory_order_acquire); left != 0;)
        left = waitChange(pending_, left);
}

// A helper takes part in each call whose parts include its own. Past them,
// it waits until a call to come includes it, then for that call: no call
// it takes part in can end without it, so it misses none.
void WorkerPool::helper(int part) {
    uint32_t seen = 0;
    for (;;) {
        seen = waitChange(generation_, seen, &resting_);
        if (ending_.load(std::memory_order_relaxed)) return;
        if (static_cast<uint32_t>(part) >= seen % kCallStep) {
            for (int32_t ahead = parts_ahead_.load(std::memory_order_acquire); ahead <= part;)
                ahead = waitChange(parts_ahead_, ahead);
            continue;
        }
        call_(job_, part);
        if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) pending_.notify_one();
    }
}

void waitAtLeast(const std::atomic<int32_t>& a, int32_t n) {
    for (int32_t now = a.load(std::memory_order_acquire); now < n;) now = waitChange(a, now);
}

int defaultWorkers() { return std::clamp(usableCores(), 1, 16); }

}  // namespace kv
