#include "tools/sound/sound_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "images/regular_file.h"
#include "tools/common/tool_error.h"

namespace gen {

namespace {

[[noreturn]] void fail(const std::string& path, const char* reason) {
    throw ToolError("Cannot read the sound file '" + path + "': " + reason);
}

int64_t sizeOf(std::FILE* f, const std::string& path) {
    if (std::fseek(f, 0, SEEK_END) != 0) fail(path, std::strerror(errno));
    const long size = std::ftell(f);
    if (size < 0 || std::fseek(f, 0, SEEK_SET) != 0) fail(path, std::strerror(errno));
    return size;
}

}  // namespace

Sound readSound(const std::string& path, int64_t maxSamples) {
    std::string error;
    const kv::FilePtr f = kv::openRegularFile(path, &error);
    if (!f) fail(path, error.c_str());
    Sound sound;
    sound.inFile = sizeOf(f.get(), path) / 2;
    const auto wanted = static_cast<size_t>(std::min(sound.inFile, maxSamples));
    std::vector<unsigned char> bytes(wanted * 2);
    if (std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size())
        fail(path, std::ferror(f.get()) ? "read error" : "the file ended early");
    sound.samples.resize(wanted);
    for (size_t i = 0; i < wanted; ++i)
        sound.samples[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return sound;
}

}  // namespace gen
