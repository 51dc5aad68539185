/*
 * Reads a headerless sound by measuring the file, letting sampleWindow choose the samples at the
 * fixed raw rate, and loading exactly those bytes in one read.
 */
#include "tools/sound/raw_sound.h"

#include <cerrno>
#include <cstring>

namespace gen {

namespace {

int64_t sizeOf(std::FILE* f, const std::string& path) {
    if (std::fseek(f, 0, SEEK_END) != 0) cannotReadSound(path, std::strerror(errno));
    const long size = std::ftell(f);
    if (size < 0) cannotReadSound(path, std::strerror(errno));
    return size;
}

}  // namespace

Sound readRawSound(std::FILE* f, const std::string& path, const SoundPart& part,
                   int64_t maxSamples) {
    Sound sound;
    sound.inFile = sizeOf(f, path) / 2;
    const SampleWindow window = sampleWindow(part, kRawRate, sound.inFile, maxSamples);
    sound.first = window.first;
    sound.available = window.available;
    sound.endsEarly = window.endsEarly;
    // Needed even when the window starts at sample 0, because sizeOf left the position at the
    // file's end.
    if (std::fseek(f, static_cast<long>(2 * window.first), SEEK_SET) != 0)
        cannotReadSound(path, std::strerror(errno));
    const auto wanted = static_cast<size_t>(window.used);
    std::vector<unsigned char> bytes(wanted * 2);
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size())
        cannotReadSound(path, std::ferror(f) ? "read error" : "the file ended early");
    sound.samples.resize(wanted);
    // The low byte comes first: 0x00 then 0x80 make 32768, which the cast turns into -32768.
    for (size_t i = 0; i < wanted; ++i)
        sound.samples[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return sound;
}

}  // namespace gen
