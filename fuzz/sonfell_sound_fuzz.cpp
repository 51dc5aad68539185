// sonfell's raw sound input: the first four bytes choose Thickness and
// Vertical Scale, the rest is the raw sound file; the scene text is made
// but not written. Sound files with a header have a target of their own,
// sonfell_coded_sound_fuzz.
#include <cstring>

#include "fuzz/fuzz_file.h"
#include "tools/common/tool_error.h"
#include "tools/sound/ribbon.h"
#include "tools/sound/sound_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    int16_t thickness, scale;
    std::memcpy(&thickness, data, 2);
    std::memcpy(&scale, data + 2, 2);
    try {
        const gen::Sound sound =
            gen::readSound(kv::fuzz::fuzzFile(".raw", data + 4, size - 4), {}, 10000);
        const std::string text = gen::ribbonSceneText(sound.samples, thickness, scale, [](int) {});
        if (text.empty()) std::abort();
    } catch (const gen::ToolError&) {
    }
    return 0;
}
