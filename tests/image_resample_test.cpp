#include <gtest/gtest.h>

#include <atomic>
#include <random>

#include "base/rounding.h"
#include "images/resample.h"
#include "tests/image_files.h"

namespace kv::test {
namespace {

TEST(ImageResample, BoxAveragingSharesBorderColumns) {
    TRawImage a = rawImage(6, 1, {10, 20, 30, 40, 50, 60});
    ResizeRI(a, 3, 1);
    EXPECT_EQ(a.MX, 3);
    EXPECT_EQ(rawPixels(a), (std::vector<uint32_t>{20, 40, 55}));
}

TEST(ImageResample, BilinearSameSizeShrinksTowardsTopLeftWithEvenTies) {
    TRawImage a = rawImage(4, 1, {0, 100, 200, 250});
    ResizeRI(a, 4, 1);
    EXPECT_EQ(rawPixels(a), (std::vector<uint32_t>{0, 75, 150, 212}));
}

TEST(ImageResample, LanesAreIndependent) {
    // Each byte lane of 0x00RRGGBB is averaged on its own: no carries.
    TRawImage a = rawImage(6, 1, {0x0A00FF, 0x1400FF, 0x1E00FF, 0x2801FF, 0x3200FE, 0x3C00FF});
    ResizeRI(a, 3, 1);
    EXPECT_EQ(rawPixels(a), (std::vector<uint32_t>{0x1400FF, 0x2800FF, 0x3700FE}));
}

TEST(ImageResample, TwoByTwoToFourByFour) {
    TRawImage a = rawImage(2, 2, {0, 200, 100, 40});
    ResizeRI(a, 4, 4);
    ASSERT_EQ(a.MX, 4);
    ASSERT_EQ(a.MY, 4);
    EXPECT_EQ(a.P[0], 0u);  // the top-left source pixel
    // (3, 3) lies at source (0.75, 0.75): 0.0625*0 + 0.1875*200 + 0.1875*100 + 0.5625*40.
    EXPECT_EQ(a.P[15], 79u);
    EXPECT_EQ(a.P[3], 150u);  // (0.75, 0): 0.25*0 + 0.75*200
    EXPECT_EQ(a.P[12], 75u);  // (0, 0.75): 0.25*0 + 0.75*100
    EXPECT_EQ(a.P[5], 59u);   // (0.25, 0.25): 0 + 37.5 + 18.75 + 2.5
}

TEST(ImageResample, WidthAloneChoosesTheMethod) {
    // 300 x 100 -> 256 x 256 averages boxes in both directions. Red holds
    // the source row, blue the source column.
    std::vector<uint32_t> px(300 * 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x) px[y * 300 + x] = static_cast<uint32_t>(y << 16 | (x & 0xFF));
    TRawImage wide = rawImage(300, 100, px);
    ResizeRI(wide, 256, 256);
    // Result (1, 3): columns round(1.17) = 1 to round(2.34) = 2, rows
    // round(1.17) = 1 to round(1.56) = 2: 1.5 and 1.5 go to 2 (bilinear
    // sampling would give 1 and 1).
    EXPECT_EQ(wide.P[3 * 256 + 1], 0x020002u);
    // Result row 1: rows 0 and 1 average 0.5, which goes to 0.
    EXPECT_EQ(wide.P[256] >> 16, 0u);
    // Result row 255: row round(99.6) = 100 is held to the last row, 99.
    EXPECT_EQ(wide.P[255 * 256] >> 16, 99u);

    // 200 x 1000 -> 256 x 256 samples bilinearly in both directions:
    // result row j lies at source row j * 999 / 256.
    std::vector<uint32_t> tall(200 * 1000);
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 200; ++x) tall[y * 200 + x] = static_cast<uint32_t>(y % 200);
    TRawImage t = rawImage(200, 1000, tall);
    ResizeRI(t, 256, 256);
    EXPECT_EQ(t.P[1 * 256], 4u);  // source row 3.90: 0.1*3 + 0.9*4 = 3.9 -> 4
    EXPECT_EQ(t.P[2 * 256], 8u);  // 7.80 -> 8 (boxes would average rows 8 to 12)
}

TEST(ImageResample, WideShortPictureEnlargedInHeightByBoxes) {
    // 512 x 100 to 256 x 256: the last result rows start past the last
    // source row and are held to it rather than left empty.
    std::vector<uint32_t> px(512 * 100, 0x336699);
    TRawImage a = rawImage(512, 100, px);
    ResizeRI(a, 256, 256);
    for (size_t i = 0; i < 256 * 256; ++i) ASSERT_EQ(a.P[i], 0x336699u) << i;
}

TEST(ImageResample, OnePixelWideOrHighSource) {
    TRawImage a = rawImage(1, 1, {0x0A0B0C});
    ResizeRI(a, 3, 2);
    EXPECT_EQ(rawPixels(a), std::vector<uint32_t>(6, 0x0A0B0C));
    TRawImage col = rawImage(1, 2, {0, 200});
    ResizeRI(col, 1, 4);
    EXPECT_EQ(rawPixels(col), (std::vector<uint32_t>{0, 50, 100, 150}));
}

TEST(ImageResample, ReplacesTheBlockAndLeavesSharersTheirs) {
    TRawImage a = rawImage(4, 1, {1, 2, 3, 4});
    const TRawImage held = a;  // another holder of the same block
    ResizeRI(a, 2, 2);
    EXPECT_NE(a.P, held.P);
    EXPECT_EQ(rawPixels(held), (std::vector<uint32_t>{1, 2, 3, 4}));
}

TEST(ImageResample, UnusableArgumentsLeaveTheImage) {
    TRawImage a = rawImage(2, 1, {5, 6});
    const auto before = a.P;
    for (const auto& [w, h] :
         std::vector<std::pair<int, int>>{{0, 5}, {5, 0}, {-1, 3}, {100000, 100000}}) {
        ResizeRI(a, w, h);
        EXPECT_EQ(a.P, before);
        EXPECT_EQ(a.MX, 2);
    }
    TRawImage empty;
    ResizeRI(empty, 4, 4);
    EXPECT_TRUE(empty.empty());
}

// The resample as it was first written, kept as the reference: each result
// pixel of the box reduction sums its whole box afresh, each bilinear one
// reads its four neighbours straight from the picture.
namespace reference {

uint32_t lane(uint32_t px, int shift) { return (px >> shift) & 255; }

int32_t boxEdge(int32_t k, int32_t n, int32_t size) {
    return std::min(roundInt(static_cast<double>(k) / n * size), size - 1);
}

uint32_t boxAverage(const TRawImage& a, int32_t sx, int32_t ex, int32_t sy, int32_t ey) {
    int64_t sum[3] = {0, 0, 0};
    for (int32_t y = sy; y <= ey; ++y)
        for (int32_t x = sx; x <= ex; ++x)
            for (int l = 0; l < 3; ++l)
                sum[l] += lane(a.P[static_cast<size_t>(y) * a.MX + x], 16 - 8 * l);
    const double count = static_cast<double>(ey - sy + 1) * (ex - sx + 1);
    uint32_t px = 0;
    for (int l = 0; l < 3; ++l)
        px |= static_cast<uint32_t>(roundInt(static_cast<double>(sum[l]) / count)) << (16 - 8 * l);
    return px;
}

uint32_t bilinear(const TRawImage& a, double x, double y) {
    const int32_t x0 = std::min(static_cast<int32_t>(x), a.MX - 1);
    const int32_t y0 = std::min(static_cast<int32_t>(y), a.MY - 1);
    const double fx = x - static_cast<int32_t>(x), fy = y - static_cast<int32_t>(y);
    const int32_t x1 = std::min(x0 + 1, a.MX - 1), y1 = std::min(y0 + 1, a.MY - 1);
    const auto at = [&a](int32_t xx, int32_t yy) {
        return a.P[static_cast<size_t>(yy) * a.MX + xx];
    };
    uint32_t px = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double v = (1 - fx) * (1 - fy) * lane(at(x0, y0), shift) +
                         fx * (1 - fy) * lane(at(x1, y0), shift) +
                         (1 - fx) * fy * lane(at(x0, y1), shift) +
                         fx * fy * lane(at(x1, y1), shift);
        px |= static_cast<uint32_t>(roundInt(v)) << shift;
    }
    return px;
}

std::vector<uint32_t> resize(const TRawImage& a, int32_t wx, int32_t wy) {
    std::vector<uint32_t> out(static_cast<size_t>(wx) * wy);
    const double xstep = static_cast<double>(a.MX - 1) / wx,
                 ystep = static_cast<double>(a.MY - 1) / wy;
    double y = 0;
    for (int32_t j = 0; j < wy; ++j, y += ystep) {
        double x = 0;
        for (int32_t i = 0; i < wx; ++i, x += xstep)
            out[static_cast<size_t>(j) * wx + i] =
                a.MX > wx ? boxAverage(a, boxEdge(i, wx, a.MX), boxEdge(i + 1, wx, a.MX),
                                       boxEdge(j, wy, a.MY), boxEdge(j + 1, wy, a.MY))
                          : bilinear(a, x, y);
    }
    return out;
}

}  // namespace reference

// Bit for bit the reference, on pictures of random pixels and of smooth
// ones, reduced and enlarged in each direction, to the texture size and
// to frame sizes.
TEST(ImageResample, SameAsTheReferenceBitForBit) {
    const struct {
        int32_t w, h, wx, wy;
    } cases[] = {
        {300, 100, 256, 256},  {1000, 3, 256, 256},   {257, 2, 256, 256},     {5000, 7, 13, 300},
        {1024, 768, 640, 480}, {641, 480, 640, 480},  {2048, 1536, 435, 326}, {999, 1001, 256, 256},
        {3, 1000, 256, 256},   {640, 480, 1024, 768}, {200, 1000, 256, 256},  {1, 1, 4, 4},
        {2, 1, 1, 5},          {7, 5, 7, 5},          {256, 256, 256, 256},   {9, 2, 1, 1},
    };
    std::mt19937 random(11);
    for (const auto& c : cases) {
        for (const bool smooth : {false, true}) {
            std::vector<uint32_t> px(static_cast<size_t>(c.w) * c.h);
            for (int32_t y = 0; y < c.h; ++y)
                for (int32_t x = 0; x < c.w; ++x)
                    px[static_cast<size_t>(y) * c.w + x] =
                        smooth ? gradient(x % 200, y % 150) : random() & 0xFFFFFF;
            TRawImage a = rawImage(c.w, c.h, px);
            const std::vector<uint32_t> want = reference::resize(a, c.wx, c.wy);
            ASSERT_TRUE(ResizeRI(a, c.wx, c.wy));
            EXPECT_EQ(rawPixels(a), want)
                << c.w << "x" << c.h << " -> " << c.wx << "x" << c.wy << (smooth ? " smooth" : "");
        }
    }
}

// A raised stop ends the resample part-way, boxes and bilinear alike, and
// leaves the picture as it was.
TEST(ImageResample, StopEndsItAndLeavesThePicture) {
    const std::atomic<bool> stop{true};
    for (const auto& [wx, wy] : std::vector<std::pair<int32_t, int32_t>>{{2, 2}, {8, 8}}) {
        TRawImage a = rawImage(4, 4, std::vector<uint32_t>(16, 7));
        const auto before = a.P;
        EXPECT_FALSE(ResizeRI(a, wx, wy, silentReporter(), &stop));
        EXPECT_EQ(a.P, before);
        EXPECT_EQ(a.MX, 4);
    }
}

TEST(ImageResample, ProgressEveryEighthResultRow) {
    TRawImage a = rawImage(2, 2, {0, 0, 0, 0});
    RecordingReporter rep;
    ResizeRI(a, 3, 20, rep);
    EXPECT_EQ(rep.positions, (std::vector<int>{0, 40, 80}));
}

}  // namespace
}  // namespace kv::test
