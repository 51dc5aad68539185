#pragma once
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace gen::test {

// A fresh scratch folder per test, removed afterwards.
class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("tools_tests_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
                info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Names of everything in the folder, to catch leftover temporary files.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        return names;
    }

    std::filesystem::path dir_;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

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

// Lines of a CR LF text, without their line ends.
inline std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "text does not end with CR LF";
    return lines;
}

// Runs a shell command; answers its exit code, with its output in out.
int runCommand(const std::string& command, std::string* out = nullptr);

}  // namespace gen::test
