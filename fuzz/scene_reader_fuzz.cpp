// The scene reader on any file: it loads or throws InputError.
#include "fuzz/fuzz_file.h"
#include "fuzz/scene_host_fuzz.h"
#include "render/scene_install.h"
#include "scene/scene_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto* s = new kv::State();
    kv::fuzz::FuzzSceneHost host(*s);
    try {
        kv::Open3ds(*s, kv::fuzz::fuzzFile(".3ds", data, size), host);
    } catch (const kv::InputError&) {
    }
    return 0;
}
