/*
 * Passes the input through a .jpg scratch file that each run overwrites.
 */
#include "fuzz/picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kv::fuzz::loadPicture(".jpg", data, size);
    return 0;
}
