#pragma once
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/support/test_files.h"

namespace gen::test {

// The shared helpers, named as the generators' tests name them.
using kv::test::crlfLines;
using kv::test::readFile;
using kv::test::ScratchTest;
using kv::test::writeFile;

// A W x H picture saved as a 24-bit bitmap, each pixel's grey from grey(x, y).
template <class F>
std::string writeGreyBitmap(const std::string& path, int W, int H, F grey) {
    QImage img(W, H, QImage::Format_RGB888);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int g = grey(x, y);
            img.setPixel(x, y, qRgb(g, g, g));
        }
    EXPECT_TRUE(img.save(QString::fromStdString(path), "BMP"));
    return path;
}

// Little-endian 16-bit samples as the bytes of a raw sound file.
inline std::string rawSamples(const std::vector<int16_t>& samples) {
    std::string bytes;
    for (int16_t s : samples) {
        bytes += static_cast<char>(s & 0xFF);
        bytes += static_cast<char>((s >> 8) & 0xFF);
    }
    return bytes;
}

// A sound file written by libsndfile: format (SF_FORMAT_WAV |
// SF_FORMAT_PCM_16, ...), channels, rate, and the frames' values one
// channel after the other, at full scale -1 to 1 (v / 32768 for a 16-bit
// value v).
void writeSoundFile(const std::string& path, int format, int channels, int rate,
                    const std::vector<double>& interleaved);

// The same for 16-bit values, each written exactly.
void writeSoundFile16(const std::string& path, int format, int channels, int rate,
                      const std::vector<int16_t>& interleaved);

// The scene text with the random components of colour headers replaced.
inline std::string maskColours(const std::string& scene) {
    return std::regex_replace(scene, std::regex("//[0-9]+ [0-9]+ [0-9]+ \\("), "//R G B (");
}

// Runs a shell command; answers its exit code, with its output in out.
int runCommand(const std::string& command, std::string* out = nullptr);

}  // namespace gen::test
