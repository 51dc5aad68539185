#include <gtest/gtest.h>

#include <random>

#include "images/image_loader.h"
#include "tests/bmp_cases.h"
#include "tests/image_files.h"

namespace kv::test {
namespace {

const std::string kTooLarge = " Pictures of more than 64 megapixels are not loaded.";

std::string validJpeg() {
    writeJpeg("img_bad_src.jpg", 64, 48, gradient);
    return readFile("img_bad_src.jpg");
}

// The position of the first byte after the start-of-scan header.
size_t scanStart(const std::string& j) {
    const size_t sos = j.find("\xFF\xDA");
    const size_t len =
        static_cast<unsigned char>(j[sos + 2]) << 8 | static_cast<unsigned char>(j[sos + 3]);
    return sos + 2 + len;
}

// The baseline frame header's height and width fields.
std::string jpegSize(std::string j, int w, int h) {
    const size_t sof = j.find("\xFF\xC0") + 5;
    j[sof] = static_cast<char>(h >> 8);
    j[sof + 1] = static_cast<char>(h);
    j[sof + 2] = static_cast<char>(w >> 8);
    j[sof + 3] = static_cast<char>(w);
    return j;
}

// Entropy data replaced by all-ones bits: no Huffman code matches.
std::string badEntropy(std::string j) {
    const size_t s = scanStart(j);
    for (size_t i = s; i + 1 < s + 200; i += 2) {
        j[i] = '\xFF';
        j[i + 1] = '\x00';
    }
    return j;
}

std::vector<Case> jpegCases() {
    const std::string v = validJpeg();
    return {
        {"empty file", "", false},
        {"not a JPEG at all", "GIF89a and then nothing", false},
        {"cut in the headers", cut(v, 20), false},
        {"cut at the start of the scan", cut(v, scanStart(v)), false},
        {"cut in the entropy data", cut(v, v.size() / 2), false},
        {"corrupt entropy data", badEntropy(v), false},
        {"stray marker in the entropy data",
         v.substr(0, scanStart(v) + 40) + "\xFF\xD3" + v.substr(scanStart(v) + 40), false},
        {"zero height", jpegSize(v, 64, 0), false},
        {"absurd size", jpegSize(v, 65000, 65000), true},
    };
}

void expectCleanFailure(const Case& c, const std::string& name, const std::string& text) {
    writeFile(name, c.bytes);
    RecordingReporter rep;
    TRawImage e;
    e.MX = 1;
    e.MY = 1;
    e.P = std::shared_ptr<uint32_t[]>(new uint32_t[1]{0xABCDEF});
    const std::shared_ptr<uint32_t[]> before = e.P;
    EXPECT_FALSE(loadBMPJPEG(e, name, true, rep)) << c.what;
    EXPECT_EQ(e.P, before) << c.what;
    EXPECT_EQ(e.MX, 1) << c.what;
    EXPECT_EQ(e.P[0], 0xABCDEFu) << c.what;
    EXPECT_EQ(rep.messages, std::vector<std::string>{text + (c.tooLarge ? kTooLarge : "")})
        << c.what;
    EXPECT_EQ(rep.log, std::vector<std::string>{"Loading : " + name}) << c.what;
}

TEST(ImageMalformed, BrokenBmpFilesFailCleanly) {
    for (const Case& c : bmpCases())
        expectCleanFailure(c, "img_bad.bmp", "Error loading img_bad.bmp!");
}

TEST(ImageMalformed, BrokenJpegFilesFailCleanly) {
    for (const Case& c : jpegCases())
        expectCleanFailure(c, "img_bad.jpg", "Error Loading img_bad.jpg!");
}

TEST(ImageMalformed, TheUnbrokenOriginalsLoad) {
    // The broken files above are made from these; they must load, or the
    // failures would prove nothing.
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
             {"img_ok24.bmp", validBmp24()},
             {"img_ok8.bmp", validBmp8()},
             {"img_ok.jpg", validJpeg()},
             {"img_okrle.bmp",
              bmpBytes(4, 1, 8, {0xFF0000, 0x00FF00}, std::string{4, 1, 0, 0, 0, 1}, 1)}}) {
        writeFile(name, bytes);
        TRawImage e;
        EXPECT_TRUE(loadBMPJPEG(e, name, false, silentReporter())) << name;
    }
}

TEST(ImageMalformed, PictureAtTheBoundIsNotRefusedForItsSize) {
    // 8192 x 8192 is exactly 64 megapixels: a file that claims it but is
    // cut short fails as broken, not as too large.
    writeFile("img_bound.bmp", patch32(patch32(validBmp24(), 18, 8192), 22, 8192));
    RecordingReporter rep;
    TRawImage e;
    EXPECT_FALSE(loadBMPJPEG(e, "img_bound.bmp", false, rep));
    EXPECT_EQ(rep.messages, std::vector<std::string>{"Error loading img_bound.bmp!"});
}

TEST(ImageMalformed, RandomlyDamagedFilesLoadOrFailCleanly) {
    // Seeded byte damage to every kind of file: each load either succeeds
    // with a picture of sane size or fails with the message and leaves the
    // picture as it was. The sanitizer builds watch every read.
    std::mt19937 rng(12345);
    const std::string rle = bmpBytes(6, 2, 8, {0xFF0000, 0x00FF00},
                                     std::string{3, 1, 0, 3, 1, 0, 2, 0, 0, 0, 6, 1, 0, 1}, 1);
    writeFile("img_dmg_ok.bmp", rle);
    TRawImage whole;
    ASSERT_TRUE(loadBMPJPEG(whole, "img_dmg_ok.bmp", false, silentReporter()));
    EXPECT_EQ(whole.P[0], 0x00FF00u);   // the top row: six of colour 1
    EXPECT_EQ(whole.P[10], 0x0000FFu);  // the bottom row, literal colour 0 (red, low byte)

    for (const auto& [name, good] :
         std::vector<std::pair<std::string, std::string>>{{"img_dmg.bmp", validBmp24()},
                                                          {"img_dmg8.bmp", validBmp8()},
                                                          {"img_dmgrle.bmp", rle},
                                                          {"img_dmg.jpg", validJpeg()}}) {
        for (int round = 0; round < 100; ++round) {
            std::string bytes = good;
            const int hits = 1 + static_cast<int>(rng() % 4);
            for (int h = 0; h < hits; ++h) {
                // The size fields of a BMP are left alone: damaged ones can
                // make a valid picture of tens of megapixels (the table
                // above covers sizes), which only costs time here.
                const size_t at = rng() % bytes.size();
                if (name.back() == 'p' && at >= 18 && at < 26) continue;
                bytes[at] = static_cast<char>(rng());
            }
            if (rng() % 3 == 0) bytes.resize(rng() % bytes.size());
            writeFile(name, bytes);
            RecordingReporter rep;
            TRawImage e;
            if (loadBMPJPEG(e, name, false, rep)) {
                EXPECT_TRUE(e.MX > 0 && e.MY > 0 && int64_t{e.MX} * e.MY <= 64LL << 20) << name;
                EXPECT_TRUE(rep.messages.empty());
            } else {
                EXPECT_TRUE(e.empty()) << name;
                ASSERT_EQ(rep.messages.size(), 1u) << name;
            }
        }
    }
}

}  // namespace
}  // namespace kv::test
