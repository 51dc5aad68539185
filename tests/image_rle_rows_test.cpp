#include <gtest/gtest.h>

#include <random>

#include "images/bmp_check.h"
#include "images/bmp_into_block.h"
#include "images/resample.h"
#include "images/rle_rows.h"
#include "tests/image_files.h"

namespace kv::test {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes asBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A run-length coded stream of random runs, literal pixels, moves, row
// ends and perhaps an early end of picture, all inside the picture; after
// the end of picture or the top row's end comes a run the reading must not
// reach.
std::string randomStream(std::mt19937& r, int w, int h, bool rle8) {
    std::string s;
    const auto index = [&] { return static_cast<char>(rle8 ? r() % 8 : r() % 256); };
    for (int x = 0, row = 0; row < h;) {
        const int room = w - x, pick = static_cast<int>(r() % 10);
        if (pick < 4 && room > 0) {
            const int n = 1 + static_cast<int>(r() % std::min(room, 255));
            s += {static_cast<char>(n), index()};
            x += n;
        } else if (pick < 6 && room >= 3) {
            const int n = 3 + static_cast<int>(r() % (std::min(room, 255) - 2));
            const int bytes = rle8 ? n : (n + 1) / 2;
            s += {0, static_cast<char>(n)};
            for (int k = 0; k < bytes + (bytes & 1); ++k) s += index();
            x += n;
        } else if (pick < 7 && room > 0) {
            const int dx = static_cast<int>(r() % room), dy = static_cast<int>(r() % (h - row));
            s += {0, 2, static_cast<char>(dx), static_cast<char>(dy)};
            x += dx;
            row += dy;
        } else if (pick < 9) {
            s += {0, 0};
            x = 0;
            ++row;
        } else {
            s += {0, 1};  // end of picture
            break;
        }
    }
    return s + std::string{5, 1, 0, 1};
}

// The picture as the platform reader decodes it (rows top first).
std::vector<uint32_t> platformPixels(Bytes bytes, int32_t w, int32_t h) {
    PictureRowsPtr pic = decodeIntoBlock(bytes);
    if (!pic) return {};
    std::shared_ptr<uint32_t[]> block = pic->ownBlock();
    for (int32_t j = 0; j < h; ++j) pic->row(j, block.get() + static_cast<size_t>(j) * w);
    return std::vector<uint32_t>(block.get(), block.get() + static_cast<size_t>(w) * h);
}

// Random streams of both depths with palettes shorter than the indices
// used: the rows made from the runs are those the platform reader gives,
// and so are each row's box sums, the rows said to be equal, and the
// pictures resampled from the runs, boxes and bilinear.
TEST(RleRows, SameAsThePlatformReader) {
    std::mt19937 r(19);
    for (int k = 0; k < 1500; ++k) {
        const bool rle8 = k % 2 == 0;
        const int32_t w = 1 + static_cast<int32_t>(r() % 40),
                      h = 1 + static_cast<int32_t>(r() % 10);
        std::vector<uint32_t> palette(1 + r() % 6);
        for (uint32_t& c : palette) c = r() & 0xFFFFFF;
        const Bytes bytes = asBytes(
            bmpBytes(w, h, rle8 ? 8 : 4, palette, randomStream(r, w, h, rle8), rle8 ? 1 : 2));
        ASSERT_EQ(checkBmp(bytes), Decode::Ok) << k;
        const std::vector<uint32_t> want = platformPixels(bytes, w, h);
        ASSERT_EQ(want.size(), static_cast<size_t>(w) * h) << k;
        Bytes copy = bytes;
        const PictureRowsPtr runs = sparseRunRows(copy, 0);
        ASSERT_TRUE(runs) << k;
        const ResampleSource& src = *runs->resampleSource();
        std::vector<uint32_t> row(static_cast<size_t>(w));
        const int32_t boxes = 1 + static_cast<int32_t>(r() % w);
        std::vector<int32_t> edges;
        for (int32_t i = 0; i <= boxes; ++i) edges.push_back(std::min(w - 1, i * w / boxes));
        for (int32_t y = 0; y < h; ++y) {
            runs->row(y, row.data());
            ASSERT_TRUE(
                std::equal(row.begin(), row.end(), want.begin() + static_cast<ptrdiff_t>(y) * w))
                << k << " row " << y;
            std::vector<int64_t> sums(3 * static_cast<size_t>(boxes)), wantSums(sums.size());
            ASSERT_TRUE(src.addBoxSums(y, edges, sums.data(), nullptr));
            for (int32_t i = 0; i < boxes; ++i)
                for (int32_t x = edges[i]; x <= edges[i + 1]; ++x)
                    for (int l = 0; l < 3; ++l)
                        wantSums[3 * i + l] += (row[x] >> (16 - 8 * l)) & 255;
            EXPECT_EQ(sums, wantSums) << k << " row " << y;
            const int32_t equal = src.equalRows(y);
            ASSERT_GE(equal, 1);
            ASSERT_LE(y + equal, h);
            for (int32_t e = 1; e < equal; ++e)
                EXPECT_TRUE(std::equal(row.begin(), row.end(),
                                       want.begin() + static_cast<ptrdiff_t>(y + e) * w))
                    << k;
        }
        const TRawImage whole = rawImage(w, h, want);
        for (const auto& [wx, wy] : {std::pair{std::max(1, w / 3), 7}, std::pair{w + 5, 2 * h + 1}})
            EXPECT_EQ(rawPixels(resampled(src, wx, wy)),
                      rawPixels(resampled(RawImageSource(whole), wx, wy)))
                << k;
    }
}

// Streams the platform reader cuts short in a way of its own, and other
// pictures, are left to it; a plain picture no larger than 64 pixels for
// each byte of its stream too, unless asked for.
TEST(RleRows, LeavesAllButPlainSparseStreamsAlone) {
    const std::vector<uint32_t> palette = {0x102030, 0x405060};
    const struct {
        const char* what;
        std::string bytes;
    } refused[] = {
        {"a run past its row", bmpBytes(4, 2, 8, palette, {5, 1, 0, 1}, 1)},
        {"pixels past their row", bmpBytes(4, 2, 8, palette, {0, 5, 1, 1, 1, 1, 1, 0, 0, 1}, 1)},
        {"a move to the row's end", bmpBytes(4, 2, 8, palette, {0, 2, 4, 0, 0, 1}, 1)},
        {"a move past the top row", bmpBytes(4, 2, 8, palette, {0, 2, 0, 2, 0, 1}, 1)},
        {"a run past its row, 4 bits", bmpBytes(4, 2, 4, palette, {5, 0x10, 0, 1}, 2)},
        {"not run-length coded", bmp8(4, 2, palette, [](int, int) { return 1; })},
        {"two planes", bmpBytes(4, 2, 8, palette, {4, 1, 0, 1}, 1).replace(26, 1, 1, '\2')},
        {"a stream said to start inside the palette",
         bmpBytes(4, 2, 8, palette, {4, 1, 0, 1}, 1).replace(10, 1, 1, '\70')},
    };
    for (const auto& c : refused) {
        Bytes bytes = asBytes(c.bytes);
        ASSERT_EQ(checkBmp(bytes), Decode::Ok) << c.what;
        EXPECT_FALSE(sparseRunRows(bytes, 0)) << c.what;
        EXPECT_EQ(bytes, asBytes(c.bytes)) << c.what;
    }
    // 4 x 2 pixels of a 6-byte stream: plain, but only sparse when asked.
    Bytes plain = asBytes(bmpBytes(4, 2, 8, palette, {4, 1, 0, 0, 0, 1}, 1));
    EXPECT_FALSE(sparseRunRows(plain));
    EXPECT_TRUE(sparseRunRows(plain, 0));
    Bytes huge = asBytes(claimedHugeRle());
    const PictureRowsPtr runs = sparseRunRows(huge);
    ASSERT_TRUE(runs);
    EXPECT_EQ(runs->W, 33554432);
    EXPECT_EQ(runs->H, 2);
}

}  // namespace
}  // namespace kv::test
