/*
 * Runs shell commands and writes small sound files for the generators' tests. The two sound
 * writers share one opener, which records a failed open as a test failure and returns null, so
 * that they stop early; otherwise each writes all its frames in one call and closes the file.
 */
#include "tool_test_support.h"

#include <sndfile.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace gen::test {

int runCommand(const std::string& command, std::string* out) {
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buf{};
    std::string text;
    for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0;)
        text.append(buf.data(), n);
    // Closing comes after the whole output is read, since a command still writing to a closed pipe
    // could be killed.
    const int status = ::pclose(pipe);
    if (out) *out = text;
    // -1 also stands for a shell that did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

SNDFILE* openForWriting(const std::string& path, int format, int channels, int rate) {
    SF_INFO info{};
    info.format = format;
    info.channels = channels;
    info.samplerate = rate;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(f, nullptr) << path << ": " << sf_strerror(nullptr);
    return f;
}

}  // namespace

void writeSoundFile(const std::string& path, int format, int channels, int rate,
                    const std::vector<double>& interleaved) {
    SNDFILE* f = openForWriting(path, format, channels, rate);
    if (!f) return;
    // Values at or beyond full scale are written as they are, not clipped.
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_FALSE);
    // A frame is one value per channel: six values in two channels are 3 frames.
    const auto frames = static_cast<sf_count_t>(interleaved.size()) / channels;
    EXPECT_EQ(sf_writef_double(f, interleaved.data(), frames), frames) << path;
    sf_close(f);
}

void writeSoundFile16(const std::string& path, int format, int channels, int rate,
                      const std::vector<int16_t>& interleaved) {
    SNDFILE* f = openForWriting(path, format, channels, rate);
    if (!f) return;
    const auto frames = static_cast<sf_count_t>(interleaved.size()) / channels;
    EXPECT_EQ(sf_writef_short(f, interleaved.data(), frames), frames) << path;
    sf_close(f);
}

}  // namespace gen::test
