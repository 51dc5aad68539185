#include "images/image_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "images/jpeg_decoder.h"
#include "tests/image_files.h"

namespace kv::test {
namespace {

// A picture that must survive a failed load untouched.
TRawImage sentinel() {
    TRawImage e;
    e.MX = 1;
    e.MY = 1;
    e.P = std::shared_ptr<uint32_t[]>(new uint32_t[1]{0x123456});
    return e;
}

uint32_t at(const TRawImage& e, int x, int y) { return e.P[static_cast<size_t>(y) * e.MX + x]; }

TEST(ImageLoader, EndingChoosesTheDecoderInAnyCase) {
    writeFile("img_kind.bmp", bmp24(2, 1, [](int x, int) { return x ? 0x0000FFu : 0xFF0000u; }));
    writeFile("img_kind.BMP", readFile("img_kind.bmp"));
    writeJpeg("img_kind.jpg", 16, 16, gradient);
    for (const char* name : {"img_kind.JPEG", "img_kind.jpe", "img_kind.Jpg"})
        writeFile(name, readFile("img_kind.jpg"));
    for (const char* name :
         {"img_kind.bmp", "img_kind.BMP", "img_kind.JPEG", "img_kind.jpe", "img_kind.Jpg"}) {
        RecordingReporter rep;
        TRawImage e;
        EXPECT_TRUE(loadBMPJPEG(e, name, false, rep)) << name;
        EXPECT_GT(e.MX, 0) << name;
        EXPECT_TRUE(rep.messages.empty()) << name;
        EXPECT_EQ(rep.log,
                  (std::vector<std::string>{std::string("Loading : ") + name, "Load Successful"}));
    }
}

// Info headers of 52 and 56 bytes, whose colour masks stand in the header,
// as some painting programs write them: with BITFIELDS masks in 32 and 16
// bits (in any channel order, an alpha mask beside them or not) and with a
// palette after the longer header.
TEST(ImageLoader, MasksInsideTheInfoHeaderGiveTheRightColours) {
    const uint32_t colours[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFFFF00};
    const auto pixels = [&](int bytesPerPixel, const std::function<uint32_t(uint32_t)>& encode) {
        return rows(3, 2, false, [&](std::string& o, int x, int y) {
            const uint32_t v = encode(colours[y * 3 + x]);
            for (int i = 0; i < bytesPerPixel; ++i) o += static_cast<char>(v >> (8 * i));
        });
    };
    const auto rgb565 = [](uint32_t c) {
        return (c >> 19 & 31) << 11 | (c >> 10 & 63) << 5 | (c >> 3 & 31);
    };
    const auto bgr = [](uint32_t c) { return (c & 255) << 16 | (c & 0xFF00) | c >> 16; };
    const std::vector<uint32_t> palette(colours, colours + 6);
    // 16-bit pixels keep the top 5, 6 and 5 bits of each channel.
    const uint32_t all = 0xFFFFFF, top565 = 0xF8FCF8;
    const struct {
        const char* what;
        std::string bytes;
        uint32_t kept;
    } files[] = {
        {"56, 32 bits, alpha mask",
         bmpMasksInHeader(56, 3, 2, 32, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {},
                          pixels(4, [](uint32_t c) { return c | 0xFF000000u; })),
         all},
        {"56, 32 bits, blue high",
         bmpMasksInHeader(56, 3, 2, 32, 3, {0xFF, 0xFF00, 0xFF0000, 0}, {}, pixels(4, bgr)), all},
        {"56, 16 bits 5-6-5",
         bmpMasksInHeader(56, 3, 2, 16, 3, {0xF800, 0x7E0, 0x1F, 0}, {}, pixels(2, rgb565)),
         top565},
        {"52, 16 bits 5-6-5",
         bmpMasksInHeader(52, 3, 2, 16, 3, {0xF800, 0x7E0, 0x1F}, {}, pixels(2, rgb565)), top565},
        {"56, 8-bit palette",
         bmpMasksInHeader(
             56, 3, 2, 8, 0, {0, 0, 0, 0}, palette,
             rows(3, 2, false,
                  [](std::string& o, int x, int y) { o += static_cast<char>(y * 3 + x); })),
         all},
    };
    for (const auto& f : files) {
        writeFile("img_masks.bmp", f.bytes);
        RecordingReporter rep;
        TRawImage e;
        ASSERT_TRUE(loadBMPJPEG(e, "img_masks.bmp", false, rep)) << f.what;
        ASSERT_EQ(e.MX, 3);
        ASSERT_EQ(e.MY, 2);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(at(e, i % 3, i / 3), bgr(colours[i] & f.kept)) << f.what << " " << i;
    }
}

// Pixels an RLE stream skips (a move, an early end of row or of picture)
// show colour 0 of the palette; they used to show whatever the memory held.
TEST(ImageLoader, PixelsAnRleStreamSkipsShowTheFirstColour) {
    std::vector<uint32_t> palette(256);
    for (uint32_t i = 0; i < 256; ++i) palette[i] = 0x010101u * i + 0x000100u;
    // Bottom row: a move 2 right, two pixels of colour 7, end of row.
    // Top row: one pixel of colour 9, end of picture.
    const std::string stream = {0, 2, 2, 0, 2, 7, 0, 0, 1, 9, 0, 1};
    const std::string bytes = bmpBytes(6, 2, 8, palette, stream, 1);
    for (int round = 0; round < 3; ++round) {
        writeFile("img_rle_skip.bmp", bytes);
        TRawImage e;
        ASSERT_TRUE(loadBMPJPEG(e, "img_rle_skip.bmp", false, silentReporter()));
        const uint32_t first = 0x000100u, seven = 0x070807u,
                       nine = 0x090A09u;  // grey plus green: the same either order
        const std::vector<uint32_t> top(e.P.get(), e.P.get() + 6),
            bottom(e.P.get() + 6, e.P.get() + 12);
        EXPECT_EQ(top, (std::vector<uint32_t>{nine, first, first, first, first, first}));
        EXPECT_EQ(bottom, (std::vector<uint32_t>{first, first, seven, seven, first, first}));
    }
}

TEST(ImageLoader, BmpColoursArriveAsPlatformColours) {
    // Pure red, pure blue, and a mixed colour, in 24-, 32- and 8-bit files
    // and a top-down 24-bit file.
    const PixelFn px = [](int x, int y) {
        const uint32_t c[3] = {0xFF0000, 0x0000FF, 0x123456};
        return c[(x + y) % 3];
    };
    const std::vector<uint32_t> palette = {0xFF0000, 0x0000FF, 0x123456};
    writeFile("img_c24.bmp", bmp24(5, 3, px));
    writeFile("img_c24td.bmp", bmp24(5, 3, px, true));
    writeFile("img_c32.bmp", bmp32(5, 3, px));
    writeFile("img_c8.bmp", bmp8(5, 3, palette, [](int x, int y) { return (x + y) % 3; }));
    for (const char* name : {"img_c24.bmp", "img_c24td.bmp", "img_c32.bmp", "img_c8.bmp"}) {
        TRawImage e;
        ASSERT_TRUE(loadBMPJPEG(e, name, false, silentReporter())) << name;
        ASSERT_EQ(e.MX, 5);
        ASSERT_EQ(e.MY, 3);
        EXPECT_EQ(at(e, 0, 0), 0x0000FFu) << name;  // red in the low byte
        EXPECT_EQ(at(e, 1, 0), 0xFF0000u) << name;
        EXPECT_EQ(at(e, 2, 0), 0x563412u) << name;
        EXPECT_EQ(at(e, 4, 2), 0x0000FFu) << name;  // (4 + 2) % 3 == 0
    }
}

TEST(ImageLoader, UnknownEndingLeavesThePictureAndStillLogsSuccess) {
    RecordingReporter rep;
    TRawImage e = sentinel();
    EXPECT_FALSE(loadBMPJPEG(e, "anything.png", false, rep));
    EXPECT_EQ(e.P[0], 0x123456u);
    EXPECT_EQ(rep.log, (std::vector<std::string>{"Loading : anything.png", "Load Successful"}));
    EXPECT_TRUE(rep.messages.empty());
}

TEST(ImageLoader, MissingFilesGetTheirMessageAndNoSuccessLine) {
    for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"img_missing.bmp", "Error loading img_missing.bmp!"},
             {"img_missing.jpg", "Error Loading img_missing.jpg!"}}) {
        RecordingReporter rep;
        TRawImage e = sentinel();
        EXPECT_FALSE(loadBMPJPEG(e, name, true, rep));
        EXPECT_EQ(rep.messages, std::vector<std::string>{text});
        EXPECT_EQ(rep.log, std::vector<std::string>{"Loading : " + name});
        EXPECT_EQ(e.MX, 1);
        EXPECT_EQ(e.P[0], 0x123456u);
    }
}

TEST(ImageLoader, ProgressEveryEighthRowAsShareOfRows) {
    writeFile("img_prog.bmp", bmp24(100, 20, gradient));
    RecordingReporter rep;
    TRawImage e;
    ASSERT_TRUE(loadBMPJPEG(e, "img_prog.bmp", true, rep));
    EXPECT_EQ(rep.positions, (std::vector<int>{0, 40, 80}));
    RecordingReporter quiet;
    ASSERT_TRUE(loadBMPJPEG(e, "img_prog.bmp", false, quiet));
    EXPECT_TRUE(quiet.positions.empty());
}

TEST(ImageLoader, JpegPhotographHasAtMost256Colours) {
    writeJpeg("img_photo.jpg", 200, 150, gradient);
    TRawImage e;
    ASSERT_TRUE(loadBMPJPEG(e, "img_photo.jpg", false, silentReporter()));
    ASSERT_EQ(e.MX, 200);
    ASSERT_EQ(e.MY, 150);
    const std::set<uint32_t> colours(e.P.get(), e.P.get() + 200 * 150);
    EXPECT_LE(colours.size(), 256u);
    EXPECT_GT(colours.size(), 100u);  // a real palette, not a flat fill
    // Platform order: red (growing to the right) sits in the low byte.
    EXPECT_LT(e.P[0] & 0xFF, 40u);
    EXPECT_GT(e.P[199] & 0xFF, 215u);
    for (size_t i = 0; i < 200 * 150; ++i) ASSERT_EQ(e.P[i] >> 24, 0u);
}

// The largest step between neighbours of a rising run that starts at
// `from`, or -1 if the run ever goes back.
template <class T>
T largestStep(const std::vector<T>& run, T from) {
    T largest = 0;
    for (const T v : run) {
        if (v < from) return -1;
        largest = std::max(largest, v - from);
        from = v;
    }
    return largest;
}

// libjpeg's progress moves the bar while a JPEG decodes, not only while
// its rows are transferred: the decoder tells how far it is in small
// steps, rising only, and 1 at its end; the bar as a whole runs from 0 to
// 100 in small steps and never goes back.
TEST(ImageLoader, JpegDecodeMovesTheBarWhichNeverGoesBack) {
    for (const bool progressive : {false, true}) {
        writeJpeg("img_bar.jpg", 64, 512, gradient, 85, progressive);
        std::vector<double> told;
        PictureRowsPtr pic;
        ASSERT_EQ(decodeJpeg("img_bar.jpg", pic, [&told](double d) { told.push_back(d); }),
                  Decode::Ok);
        ASSERT_GT(told.size(), 20u) << progressive;
        EXPECT_EQ(told.back(), 1.0);
        const double step = largestStep(told, 0.0);
        EXPECT_GT(step, 0) << "it went back; progressive " << progressive;
        EXPECT_LT(step, 0.15) << progressive;
        EXPECT_EQ(std::adjacent_find(told.begin(), told.end()), told.end()) << "told twice";

        RecordingReporter rep;
        TRawImage e;
        ASSERT_TRUE(loadBMPJPEG(e, "img_bar.jpg", true, rep));
        ASSERT_FALSE(rep.positions.empty());
        EXPECT_GE(rep.positions.back(), 99);
        const int barStep = largestStep(rep.positions, 0);
        EXPECT_GE(barStep, 0) << "the bar went back; progressive " << progressive;
        EXPECT_LE(barStep, 12) << progressive;
    }
}

TEST(ImageLoader, ProgressiveJpegLoads) {
    writeJpeg("img_prog.jpg", 64, 48, gradient, 85, true);
    TRawImage e;
    EXPECT_TRUE(loadBMPJPEG(e, "img_prog.jpg", false, silentReporter()));
    EXPECT_EQ(e.MX, 64);
}

}  // namespace
}  // namespace kv::test
