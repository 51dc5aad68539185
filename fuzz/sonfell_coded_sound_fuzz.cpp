// sonfell's sound files with a header, decoded by libsndfile (WAV, FLAC,
// Ogg, AIFF, AU, ...): the first byte chooses the part (0: the whole
// sound; else a Start of its low four bits in milliseconds and, when its
// high four bits are not 0, a Length of twice them in milliseconds), the
// rest is the sound file; the scene text is made but not written.
#include "files/regular_file.h"
#include "fuzz/fuzz_file.h"
#include "tools/common/tool_error.h"
#include "tools/sound/coded_sound.h"
#include "tools/sound/ribbon.h"

namespace {

gen::SoundPart partOf(uint8_t choice) {
    gen::SoundPart part;
    part.start = (choice & 15) * 0.001;
    if (choice >> 4) part.length = (choice >> 4) * 0.002;
    return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string name = kv::fuzz::fuzzFile(".wav", data + 1, size - 1);
    const kv::FilePtr f = kv::openRegularFile(name);
    if (!f) std::abort();
    try {
        const gen::Sound sound = gen::readCodedSound(f.get(), name, partOf(data[0]), 10000);
        const std::string text = gen::ribbonSceneText(sound.samples, 5, 100, [](int) {});
        if (text.empty()) std::abort();
    } catch (const gen::ToolError&) {
    }
    return 0;
}
