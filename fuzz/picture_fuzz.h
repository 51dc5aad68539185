#pragma once
// One picture file through the viewer's loader: it loads a picture of sane
// size whose every pixel can be read, or fails with its message.
#include <cstdlib>

#include "fuzz/fuzz_file.h"
#include "images/image_loader.h"
#include "images/picture_rows.h"

namespace kv::fuzz {

inline void loadPicture(const std::string& ending, const uint8_t* data, size_t size) {
    TRawImage e;
    if (!loadBMPJPEG(e, fuzzFile(ending, data, size), false, silentReporter())) {
        if (!e.empty()) std::abort();
        return;
    }
    if (e.MX <= 0 || e.MY <= 0 || pictureTooLarge(e.MX, e.MY)) std::abort();
    // The pixels are read, so the sanitizers see a block too short for its
    // size: all of them in a picture of up to 4 megapixels, the first and
    // last rows of a larger one (reading 64 megapixels here would take most
    // of the fuzzing time).
    const size_t n = static_cast<size_t>(e.MX) * static_cast<size_t>(e.MY);
    const size_t w = static_cast<size_t>(e.MX);
    volatile uint32_t sum = 0;
    for (size_t i = 0; i < n; i = (n > (size_t{1} << 22) && i + 1 == w) ? n - w : i + 1)
        sum = sum + e.P[i];
}

}  // namespace kv::fuzz
