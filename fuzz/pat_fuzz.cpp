// A PAT texture file: it fills the slot or throws InputError.
#include "fuzz/fuzz_file.h"
#include "images/texture_loader.h"
#include "scene/scene_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto* slot = new kv::texture();
    try {
        kv::load(*slot, kv::fuzz::fuzzFile(".pat", data, size), kv::silentReporter());
    } catch (const kv::InputError&) {
    }
    return 0;
}
