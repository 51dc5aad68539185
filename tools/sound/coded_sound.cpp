/*
 * Tells sound files with a header from raw ones, and decodes the former through libsndfile.
 * Detection looks at the name and the first twelve bytes. Reading opens the decoder on the
 * caller's descriptor, has sampleWindow turn the part's seconds into frames at the file's own
 * rate, seeks to the first of them and mixes down block by block until the window is full or
 * decoding stops.
 */
#include "tools/sound/coded_sound.h"

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "tools/sound/sample_mix.h"

namespace gen {

namespace {

struct Signature {
    const char* start;  // the first bytes
    // RIFF and FORM containers hold a size in bytes 4 to 7, so what they contain is told only from
    // byte 8 on.
    const char* at8;    // the four bytes from byte 8 on, or null
};

constexpr std::array<Signature, 11> kSignatures = {{
    {"RIFF", "WAVE"},
    {"RIFX", "WAVE"},
    {"RF64", "WAVE"},
    {"FORM", "AIFF"},
    {"FORM", "AIFC"},
    {"fLaC", nullptr},
    {"OggS", nullptr},
    {".snd", nullptr},
    {"caff", nullptr},
    {"ID3", nullptr},
    {"riff", nullptr},  // Wave64
}};

bool hasSignature(const char* head, size_t size) {
    for (const Signature& s : kSignatures) {
        const size_t n = std::strlen(s.start);
        if (size < n || std::memcmp(head, s.start, n) != 0) continue;
        // A failed match here moves on to the next row: FORM with AIFC misses the AIFF row and
        // matches the one after it.
        if (!s.at8 || (size >= 12 && std::memcmp(head + 8, s.at8, 4) == 0)) return true;
    }
    return false;
}

// The name's ending from its last ".", lower-cased ASCII.
std::string endingOf(const std::string& path) {
    const size_t dot = path.rfind('.');
    // A "/" after the last "." means the dot belongs to a folder: "a.b/take" has no ending.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return {};
    std::string ending = path.substr(dot);
    for (char& ch : ending)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return ending;
}

struct SoundCloser {
    void operator()(SNDFILE* s) const { sf_close(s); }
};
using SoundPtr = std::unique_ptr<SNDFILE, SoundCloser>;

// Decodes the window's frames in blocks and mixes each down.
void readFrames(SNDFILE* s, int channels, const SampleWindow& w, Sound& sound) {
    constexpr sf_count_t kBlock = 256;
    std::vector<double> block(static_cast<size_t>(kBlock) * static_cast<size_t>(channels));
    sound.samples.reserve(static_cast<size_t>(w.used));
    for (sf_count_t left = w.used; left > 0;) {
        const sf_count_t got = sf_readf_double(s, block.data(), std::min(left, kBlock));
        // Both the end of the data and a decoding error stop the loop with fewer samples than
        // w.used; readCodedSound tells the two apart.
        if (got <= 0) break;
        for (sf_count_t i = 0; i < got; ++i)
            sound.samples.push_back(mixToSample(block.data() + i * channels, channels));
        left -= got;
    }
}

}  // namespace

bool isCodedSound(std::FILE* f, const std::string& path) {
    const std::string ending = endingOf(path);
    if (ending == ".raw") return false;
    char head[12] = {};
    // pread leaves the descriptor's offset where it was for the reader that follows. A failed read
    // leaves the decision to the name's ending.
    const ssize_t n = ::pread(::fileno(f), head, sizeof head, 0);
    if (n > 0 && hasSignature(head, static_cast<size_t>(n))) return true;
    return std::find(kCodedSoundEndings.begin(), kCodedSoundEndings.end(), ending) !=
           kCodedSoundEndings.end();
}

Sound readCodedSound(std::FILE* f, const std::string& path, const SoundPart& part,
                     int64_t maxSamples) {
    SF_INFO info{};
    // SF_FALSE keeps sf_close from closing the descriptor, which still belongs to f.
    const SoundPtr s(sf_open_fd(::fileno(f), SFM_READ, &info, SF_FALSE));
    if (!s) cannotReadSound(path, sf_strerror(nullptr));
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0)
        cannotReadSound(path, "its header gives no channels, rate or length");
    Sound sound;
    sound.inFile = info.frames;
    const SampleWindow w = sampleWindow(part, info.samplerate, info.frames, maxSamples);
    sound.first = w.first;
    sound.available = w.available;
    sound.endsEarly = w.endsEarly;
    if (w.first > 0 && sf_seek(s.get(), w.first, SEEK_SET) < 0)
        cannotReadSound(path, sf_strerror(s.get()));
    readFrames(s.get(), info.channels, w, sound);
    if (static_cast<int64_t>(sound.samples.size()) < w.used) {
        if (sf_error(s.get()) != SF_ERR_NO_ERROR) cannotReadSound(path, sf_strerror(s.get()));
        // The sound ended sooner than its header said.
        sound.available = static_cast<int64_t>(sound.samples.size());
        // Without a Length the part runs to wherever the sound stops, so nothing was asked for
        // that is missing.
        sound.endsEarly = part.length.has_value();
    }
    return sound;
}

}  // namespace gen
