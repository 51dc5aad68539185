#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>

#include "images/image_loader.h"
#include "images/picture_writer.h"
#include "images/swapcolor.h"
#include "tests/image_files.h"

namespace kv::test {
namespace {

uint32_t le32At(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<unsigned char>(b[at + k]);
    return v;
}

// A w x h frame inside rows of `stride` pixels; the pixels past w must not
// reach the file.
std::vector<uint32_t> frame(int w, int h, int stride) {
    std::vector<uint32_t> px(static_cast<size_t>(stride) * h, 0xEEEEEE);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<size_t>(y) * stride + x] = gradient(x * 5 % 200, y * 6 % 150);
    return px;
}

TEST(ImageBmpWriter, PureRedStaysPureRed) {
    const uint32_t red = 0x00FF0000;
    ASSERT_TRUE(writeBmp24("bw_red.bmp", &red, 1, 1, 1));
    const std::string b = readFile("bw_red.bmp");
    ASSERT_EQ(b.size(), 58u);
    EXPECT_EQ(b.substr(54), std::string("\x00\x00\xFF\x00", 4));  // blue, green, red, padding
    const QImage img("bw_red.bmp");
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
}

TEST(ImageBmpWriter, HeadersSizesAndRowPadding) {
    struct Case {
        int w, h;
        uint32_t rowBytes;
    };
    for (const Case& c :
         {Case{1, 1, 4}, Case{4, 2, 12}, Case{5, 3, 16}, Case{6, 1, 20}, Case{640, 480, 1920}}) {
        const std::vector<uint32_t> px = frame(c.w, c.h, c.w + 3);
        ASSERT_TRUE(writeBmp24("bw_size.bmp", px.data(), c.w, c.h, c.w + 3));
        const std::string b = readFile("bw_size.bmp");
        const uint32_t data = c.rowBytes * static_cast<uint32_t>(c.h);
        EXPECT_EQ(b.size(), 54 + data) << c.w;
        EXPECT_EQ(b.substr(0, 2), "BM");
        EXPECT_EQ(le32At(b, 2), 54 + data);
        EXPECT_EQ(le32At(b, 10), 54u);
        EXPECT_EQ(le32At(b, 14), 40u);
        EXPECT_EQ(le32At(b, 18), static_cast<uint32_t>(c.w));
        EXPECT_EQ(le32At(b, 22), static_cast<uint32_t>(c.h));  // bottom row first
        EXPECT_EQ(le32At(b, 26) >> 16, 24u);                   // bits per pixel
        EXPECT_EQ(le32At(b, 30), 0u);
        EXPECT_EQ(le32At(b, 34), data);
        // The padding bytes of the first stored row are zero.
        for (uint32_t k = static_cast<uint32_t>(c.w) * 3; k < c.rowBytes; ++k)
            EXPECT_EQ(b[54 + k], '\0');
    }
}

// The file is byte for byte the plain 24-bit encoding: the 14-byte file
// header, the 40-byte info header (2835 pixels per metre, no palette),
// then the rows bottom-up in blue, green, red, each padded to 4 bytes.
TEST(ImageBmpWriter, BytesAreThePlainEncoding) {
    struct Case {
        int w, h, stride;
    };
    for (const Case& c :
         {Case{1, 1, 1}, Case{2, 3, 2}, Case{5, 3, 8}, Case{37, 23, 40}, Case{640, 480, 640}}) {
        const std::vector<uint32_t> px = frame(c.w, c.h, c.stride);
        ASSERT_TRUE(writeBmp24("bw_bytes.bmp", px.data(), c.w, c.h, c.stride));
        const std::string want = bmp24(
            c.w, c.h, [&](int x, int y) { return px[static_cast<size_t>(y) * c.stride + x]; });
        EXPECT_EQ(readFile("bw_bytes.bmp"), want) << c.w << "x" << c.h;
    }
}

TEST(ImageBmpWriter, ReadsBackWithEveryColour) {
    const int w = 37, h = 23, stride = 40;
    const std::vector<uint32_t> px = frame(w, h, stride);
    ASSERT_TRUE(writeBmp24("bw_back.bmp", px.data(), w, h, stride));
    const QImage img("bw_back.bmp");
    ASSERT_EQ(img.width(), w);
    ASSERT_EQ(img.height(), h);
    TRawImage mine;
    ASSERT_TRUE(loadBMPJPEG(mine, "bw_back.bmp", false, silentReporter()));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t want = px[static_cast<size_t>(y) * stride + x];
            ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, want) << x << "," << y;  // row 0 at the top
            ASSERT_EQ(swapcolor(mine.P[static_cast<size_t>(y) * w + x]), want);
        }
}

TEST(ImageBmpWriter, UnwritableTargetOrEmptyFrameFails) {
    const uint32_t px[4] = {};
    EXPECT_FALSE(writeBmp24("no_such_folder/x.bmp", px, 2, 2, 2));
    EXPECT_FALSE(writeBmp24("bw_empty.bmp", px, 0, 2, 2));
    EXPECT_FALSE(writeBmp24("bw_empty.bmp", px, 2, 2, 1));
    EXPECT_TRUE(readFile("bw_empty.bmp").empty());
}

// A screenshot replaces its target whole or not at all: through a fresh
// temporary file beside it (".NAME.XXXXXX", made by mkstemp, which never
// opens what is already there). Entries lying next to the target under
// the name a writer with a fixed temporary name would take (NAME.part, a
// pipe and a link here) are neither opened nor written through, and
// refused as targets themselves; a target that is a folder or a link loop
// keeps everything as it was.
TEST(ImageBmpWriter, TheTargetIsTheOldFileOrTheCompleteNewOne) {
    const uint32_t px[4] = {0x112233, 0x445566, 0x778899, 0xAABBCC};
    std::filesystem::remove_all("bw_atomic");
    std::filesystem::create_directories("bw_atomic/folder.bmp");
    ASSERT_EQ(::mkfifo("bw_atomic/shot.bmp.part", 0600), 0);
    writeFile("bw_atomic/elsewhere.bmp", "keep");
    std::filesystem::create_symlink("elsewhere.bmp", "bw_atomic/linked.bmp.part");
    std::filesystem::create_symlink("loop.bmp", "bw_atomic/loop.bmp");
    auto done = std::async(std::launch::async, [&] {
        return writeBmp24("bw_atomic/shot.bmp", px, 2, 2, 2) &&
               writeBmp24("bw_atomic/linked.bmp", px, 2, 2, 2);
    });
    if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the write blocked on a pipe";
        const int fd = ::open("bw_atomic/shot.bmp.part", O_RDONLY | O_NONBLOCK);
        done.wait();
        if (fd >= 0) ::close(fd);
    }
    EXPECT_TRUE(done.get());
    EXPECT_EQ(readFile("bw_atomic/shot.bmp"), readFile("bw_atomic/linked.bmp"));
    EXPECT_EQ(readFile("bw_atomic/shot.bmp").size(), 54u + 2 * 8);
    EXPECT_EQ(readFile("bw_atomic/elsewhere.bmp"), "keep");
    EXPECT_FALSE(writeBmp24("bw_atomic/folder.bmp", px, 2, 2, 2));
    std::string why;
    EXPECT_FALSE(writeBmp24("bw_atomic/shot.bmp.part", px, 2, 2, 2, &why));
    EXPECT_EQ(why, "Cannot write 'bw_atomic/shot.bmp.part': Not a regular file");
    EXPECT_FALSE(writeBmp24("bw_atomic/loop.bmp", px, 2, 2, 2));
    EXPECT_TRUE(std::filesystem::is_symlink("bw_atomic/loop.bmp"));
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator("bw_atomic"))
        names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"elsewhere.bmp", "folder.bmp", "linked.bmp",
                                               "linked.bmp.part", "loop.bmp", "shot.bmp",
                                               "shot.bmp.part"}));
    std::filesystem::remove_all("bw_atomic");
}

}  // namespace
}  // namespace kv::test
