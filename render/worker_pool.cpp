#include "render/worker_pool.h"

#include <algorithm>

namespace kv {

WorkerPool::WorkerPool(int parts) : parts_(std::max(parts, 1)) {
    helpers_.reserve(static_cast<size_t>(parts_ - 1));
    for (int part = 1; part < parts_; ++part) helpers_.emplace_back([this, part] { helper(part); });
}

WorkerPool::~WorkerPool() {
    if (helpers_.empty()) return;
    ending_ = true;  // published by the release of the generation's step
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
    for (auto& t : helpers_) t.join();
}

void WorkerPool::dispatch(void* job, Call call) {
    job_ = job;
    call_ = call;
    pending_.store(parts_ - 1, std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
    call(job, 0);
    for (int32_t left = pending_.load(std::memory_order_acquire); left != 0;
         left = pending_.load(std::memory_order_acquire))
        pending_.wait(left, std::memory_order_acquire);
}

void WorkerPool::helper(int part) {
    uint32_t seen = 0;
    for (;;) {
        generation_.wait(seen, std::memory_order_acquire);
        seen = generation_.load(std::memory_order_acquire);
        if (ending_) return;
        call_(job_, part);
        if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) pending_.notify_one();
    }
}

int defaultWorkers() {
    const unsigned n = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(n, 1u, 8u));
}

}  // namespace kv
