#pragma once
#include <array>
#include <cstdint>

#include "render/shared.h"

namespace kv {

// Counters and clock: frames shown since the thread started (br), when it
// started (itim, in days), and the time-stamp counter's ticks per second,
// set once at start-up before any render thread (CPU_Hz).
struct RunCounters {
    Shared<int32_t> br{0};
    Shared<double> itim{0.0};
    double CPU_Hz = 0.0;
};

// The hand-over between the UI side and the render thread: rott is set
// while the render thread reads or turns the vertices, ssp while the
// renderer is frozen.
struct ThreadHandover {
    Shared<bool> rott{false};
    Shared<bool> ssp{true};
};

// The lighting profile LaR, built once with the state (render/lighting.h).
struct LightingTable {
    LightingTable();
    std::array<double, 257> LaR{};
};

}  // namespace kv
