#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "images/image_loader.h"
#include "images/resample.h"
#include "render/renderer.h"
#include "tests/image_files.h"
#include "tests/test_support.h"

namespace kv::test {
namespace {

constexpr int32_t kSz = 640 * 480;
constexpr uint32_t kLeftOver = 0xDEAD00;  // what the previous frame left

// A picture whose pixel (i, j) encodes its position.
TRawImage picture(int32_t w, int32_t h) {
    TRawImage img;
    img.MX = w;
    img.MY = h;
    img.P = std::shared_ptr<uint32_t[]>(new uint32_t[static_cast<size_t>(w) * h]);
    for (int32_t j = 0; j < h; ++j)
        for (int32_t i = 0; i < w; ++i)
            img.P[static_cast<size_t>(j) * w + i] =
                static_cast<uint32_t>((i & 0xFFF) << 12 | (j & 0xFFF));
    return img;
}

uint32_t at(const TRawImage& img, int32_t i, int32_t j) {
    return img.P[static_cast<size_t>(j) * img.MX + i];
}

struct PictureBackground : ::testing::Test {
    std::unique_ptr<State> s = makeState(640);
    Renderer r{*s};

    void draw(int32_t placement, const TRawImage& img) {
        s->opMethod = 3;
        s->opDType = placement;
        s->opBakpic.set(img);
        std::fill(s->q.begin(), s->q.end(), kLeftOver);
        drawOnce(r, kSz);
    }
};

TEST_F(PictureBackground, CentredSmallPictureSitsInTheMiddleOnBlack) {
    const TRawImage img = picture(100, 50);
    draw(0, img);
    EXPECT_EQ(pixel(*s, 269, 214), at(img, 0, 0));
    EXPECT_EQ(pixel(*s, 368, 263), at(img, 99, 49));
    EXPECT_EQ(pixel(*s, 300, 230), at(img, 31, 16));
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {268, 214}, {269, 213}, {369, 214}, {269, 264}, {0, 0}, {639, 479}})
        EXPECT_EQ(pixel(*s, x, y), 0u) << x << "," << y;
    const auto picturePixels =
        std::count_if(s->q.begin(), s->q.begin() + kSz, [](uint32_t v) { return v != 0; });
    EXPECT_EQ(picturePixels, 100 * 50 - 1);  // all but the black pixel (0, 0) of the picture
}

TEST_F(PictureBackground, CentredLargePictureShowsItsMiddle) {
    const TRawImage img = picture(1000, 1000);
    draw(0, img);
    EXPECT_EQ(pixel(*s, 0, 0), at(img, 181, 261));
    EXPECT_EQ(pixel(*s, 639, 479), at(img, 181 + 639, 261 + 479));
    EXPECT_EQ(pixel(*s, 320, 7), at(img, 181 + 320, 261 + 7));
}

TEST_F(PictureBackground, CentredVeryWidePictureDoesNotWrapAround) {
    // 70000 columns: frame positions past 65535 must not wrap to the left.
    const TRawImage img = picture(70000, 1);
    draw(0, img);
    const int32_t ix = 319 - 35000;
    EXPECT_EQ(pixel(*s, 0, 239), at(img, -ix, 0));
    EXPECT_EQ(pixel(*s, 639, 239), at(img, 639 - ix, 0));
    EXPECT_EQ(pixel(*s, 5, 238), 0u);
}

TEST_F(PictureBackground, TiledRepeatsFromTheTopLeftCorner) {
    const TRawImage img = picture(3, 2);
    draw(1, img);
    EXPECT_EQ(pixel(*s, 4, 5), at(img, 1, 1));
    EXPECT_EQ(pixel(*s, 0, 0), at(img, 0, 0));
    EXPECT_EQ(pixel(*s, 639, 479), at(img, 639 % 3, 479 % 2));
    const TRawImage big = picture(700, 500);
    draw(1, big);
    EXPECT_EQ(pixel(*s, 639, 479), at(big, 639, 479));
}

TEST_F(PictureBackground, StretchedFrameSizedPictureIsCopiedAsItIs) {
    const TRawImage img = picture(640, 480);
    draw(2, img);
    EXPECT_EQ(s->opBakpic.get().P, img.P);  // not resampled
    EXPECT_TRUE(std::equal(s->q.begin(), s->q.begin() + kSz, img.P.get()));
}

TEST_F(PictureBackground, StretchedPictureIsResampledOnceAndCached) {
    const TRawImage img = picture(300, 200);
    TRawImage expected = img;
    ResizeRI(expected, 640, 480);
    draw(2, img);
    EXPECT_TRUE(std::equal(s->q.begin(), s->q.begin() + kSz, expected.P.get()));
    const TRawImage cached = s->opBakpic.get();
    EXPECT_EQ(cached.MX, 640);
    EXPECT_EQ(cached.MY, 480);
    EXPECT_EQ(at(img, 299, 199), 299u << 12 | 199);  // the UI side's block is intact
    std::fill(s->q.begin(), s->q.end(), kLeftOver);
    drawOnce(r, kSz);  // the next frame reuses the cached copy
    EXPECT_EQ(s->opBakpic.get().P, cached.P);
    EXPECT_TRUE(std::equal(s->q.begin(), s->q.begin() + kSz, expected.P.get()));
}

TEST_F(PictureBackground, EmptyPictureShowsBlackInEveryPlacement) {
    for (int32_t placement : {0, 1, 2}) {
        draw(placement, TRawImage{});
        EXPECT_TRUE(std::all_of(s->q.begin(), s->q.begin() + kSz, [](uint32_t v) {
            return v == 0;
        })) << placement;
    }
}

TEST_F(PictureBackground, UnknownPlacementWritesNothing) {
    draw(3, picture(10, 10));
    EXPECT_TRUE(std::all_of(s->q.begin(), s->q.end(), [](uint32_t v) { return v == kLeftOver; }));
}

TEST(BackgroundPicture, ResampledCopyDoesNotReplaceANewerChoice) {
    LockedImage slot;
    const TRawImage first = picture(4, 4), second = picture(5, 5);
    slot.set(first);
    const TRawImage seen = slot.get();
    slot.set(second);  // the UI side chooses another picture meanwhile
    EXPECT_FALSE(slot.replace(seen, picture(8, 8)));
    EXPECT_EQ(slot.get().P, second.P);
    EXPECT_TRUE(slot.replace(second, picture(8, 8)));
    EXPECT_EQ(slot.get().MX, 8);
}

// Progress reports arriving on the drawing thread.
struct CountingReporter : LoadReporter {
    std::atomic<int> reports{0};
    void progressPos(int) override { ++reports; }
};

TEST(BackgroundPicture, StretchingWhileTheUiSideChangesPictures) {
    // The UI side keeps choosing pictures (and drawing from its own
    // references) while frames are drawn stretched; every block stays
    // valid for whoever holds it.
    auto s = makeState(320);
    s->opMethod = 3;
    s->opDType = 2;
    s->opBakpic.set(picture(50, 40));
    CountingReporter rep;
    Renderer r(*s);
    r.setLoadReporter(&rep);
    std::atomic<bool> done{false};
    std::thread ui([&] {
        for (int k = 0; k < 40; ++k) {
            const TRawImage mine = picture(30 + k, 20 + k);
            s->opBakpic.set(mine);
            uint64_t sum = 0;
            for (int32_t i = 0; i < mine.MX * mine.MY; ++i) sum += mine.P[i];
            EXPECT_GT(sum, 0u);
        }
        done = true;
    });
    int frames = 0;
    while (!done || frames < 5) {
        drawOnce(r, 320 * 240);
        ++frames;
    }
    ui.join();
    drawOnce(r, 320 * 240);
    EXPECT_EQ(s->opBakpic.get().MX, 320);
    EXPECT_GT(rep.reports.load(), 0);
}

// Raises the stop flag at the first progress report: the resample's first
// result row.
struct StopAtFirstReport : LoadReporter {
    explicit StopAtFirstReport(std::atomic<bool>& s) : stop(s) {}
    void progressPos(int) override { stop = true; }
    std::atomic<bool>& stop;
};

// The stretched resample of a picture that claims 33,554,432 x 2 pixels
// looks at the stop flag as it goes, like the sweep: a stop raised in it
// abandons the frame at once and leaves the picture unresampled; without a
// stop the frame is drawn with the resampled copy.
TEST(BackgroundPicture, StretchedResampleEndsOnTheStopRequest) {
    const std::string file = writeFile("bg_claimed_huge.bmp", claimedHugeRle());
    ASSERT_EQ(readFile(file).size(), 76u);
    TRawImage huge;
    ASSERT_TRUE(loadBMPJPEG(huge, file, false, silentReporter()));
    ASSERT_EQ(huge.MX, 33554432);
    const uint32_t ground = huge.P[1000];  // colour 0
    auto s = makeState(640);
    s->opMethod = 3;
    s->opDType = 2;
    s->opBakpic.set(huge);
    huge = {};
    std::atomic<bool> stop{false};
    StopAtFirstReport rep(stop);
    Renderer r(*s);
    r.setStopFlag(&stop);
    r.setLoadReporter(&rep);
    EXPECT_FALSE(r.drawFrame(kSz));
    EXPECT_EQ(s->opBakpic.get().MX, 33554432);
    stop = false;
    r.setLoadReporter(nullptr);
    EXPECT_TRUE(r.drawFrame(kSz));
    EXPECT_EQ(s->opBakpic.get().MX, 640);
    EXPECT_EQ(pixel(*s, 320, 240), ground);
}

}  // namespace
}  // namespace kv::test
