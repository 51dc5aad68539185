#pragma once
#include <array>
#include <cstdio>

#include "tools/sound/sound_file.h"

namespace gen {

// Name endings of sound files with a header, lower case.
inline constexpr std::array<const char*, 14> kCodedSoundEndings = {
    ".wav",  ".wave", ".flac", ".ogg", ".oga", ".opus", ".aif",
    ".aiff", ".aifc", ".au",   ".snd", ".caf", ".mp3",  ".w64"};

// True when f (named path) is a sound file with a header, to be read by
// libsndfile: never for a name ending in ".raw"; otherwise when its first
// bytes are those of a WAV, AIFF, FLAC, Ogg, AU, CAF or ID3-tagged MPEG
// file, or its name ends as one of kCodedSoundEndings (any case).
// Anything else is a raw file.
bool isCodedSound(std::FILE* f, const std::string& path);

// The samples of a sound file with a header, decoded by libsndfile: its
// channels mixed down to one 16-bit sample per frame (mixToSample), counted
// at the file's own rate for part. Throws ToolError with libsndfile's
// reason when the file cannot be decoded.
Sound readCodedSound(std::FILE* f, const std::string& path, const SoundPart& part,
                     int64_t maxSamples);

}  // namespace gen
