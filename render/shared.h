#pragma once
#include <atomic>

namespace kv {

// A variable that the UI side writes and the render thread reads while it
// runs. Loads and stores are relaxed: a change only has to show up within
// the current or the next frame, and a read per polygon must stay cheap.
template <class T>
class Shared {
public:
    constexpr Shared(T v = T{}) noexcept : v_(v) {}
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    operator T() const noexcept { return v_.load(std::memory_order_relaxed); }
    T get() const noexcept { return v_.load(std::memory_order_relaxed); }
    Shared& operator=(T v) noexcept {
        v_.store(v, std::memory_order_relaxed);
        return *this;
    }

private:
    std::atomic<T> v_;
};

}  // namespace kv
