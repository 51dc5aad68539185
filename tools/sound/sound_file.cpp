/*
 * Opens the sound file once and passes the open file to the reader for its kind; a failure to open
 * becomes a ToolError that names the path.
 */
#include "tools/sound/sound_file.h"

#include "files/regular_file.h"
#include "tools/common/tool_error.h"
#include "tools/sound/coded_sound.h"
#include "tools/sound/raw_sound.h"

namespace gen {

void cannotReadSound(const std::string& path, const std::string& why) {
    throw ToolError("Cannot read the sound file '" + path + "': " + why);
}

Sound readSound(const std::string& path, const SoundPart& part, int64_t maxSamples) {
    std::string error;
    const kv::FilePtr f = kv::openRegularFile(path, &error);
    // cannotReadSound never returns, so f is open below.
    if (!f) cannotReadSound(path, error);
    if (isCodedSound(f.get(), path)) return readCodedSound(f.get(), path, part, maxSamples);
    return readRawSound(f.get(), path, part, maxSamples);
}

}  // namespace gen
