#pragma once
#include <cstdint>

namespace kv {

// Converts between the platform colour order 0x00BBGGRR and the frame pixel
// order 0x00RRGGBB: bytes 0 and 2 change places, byte 3 is dropped. The
// same call converts either way.
constexpr uint32_t swapcolor(uint32_t col) {
    return ((col & 255) << 16) + (((col >> 8) & 255) << 8) + ((col >> 16) & 255);
}

}  // namespace kv
