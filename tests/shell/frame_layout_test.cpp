#include "shell/frame_layout.h"

#include <gtest/gtest.h>

#include <memory>

#include "render/state.h"

namespace kv {
namespace {

struct LayoutCase {
    int cw, ch;
    int W, H, ox, oy;
};

TEST(FrameLayout, PlacesTheLargest43FrameInTheClientArea) {
    const LayoutCase cases[] = {
        {536, 328, 435, 326, 50, 1},    // the initial window, wider than 4:3
        {1000, 302, 400, 300, 300, 1},  // much wider
        {402, 302, 400, 300, 1, 3},     // exactly 4:3 after the margins
        {1200, 900, 1024, 768, 1, 68},  // both caps
        {802, 602, 800, 600, 1, 3},
        {436, 500, 434, 326, 1, 89},  // 3 x 434 / 4 = 325.5 rounds to even 326
        {440, 500, 438, 328, 1, 88},  // 328.5 rounds to even 328
        {2, 2, 1, 1, 1, 2},           // nothing left for the frame
        {0, 0, 1, 1, 0, 1},           // never at a negative position
        {3000, 1, 1, 1, 1499, 1},     // a single row, centred across
    };
    for (const auto& c : cases) {
        const FrameGeometry g = frameGeometry(c.cw, c.ch);
        EXPECT_EQ(g.W, c.W) << c.cw << " x " << c.ch;
        EXPECT_EQ(g.H, c.H) << c.cw << " x " << c.ch;
        EXPECT_EQ(g.ox, c.ox) << c.cw << " x " << c.ch;
        EXPECT_EQ(g.oy, c.oy) << c.cw << " x " << c.ch;
    }
}

// Full screen: the same frame, in the middle of the screen both ways,
// also where the window's rule puts it at the left edge or a row low.
TEST(FrameLayout, FullScreenCentresTheSameFrame) {
    const LayoutCase cases[] = {
        {1920, 1080, 1024, 768, 448, 156},  // both caps
        {402, 302, 400, 300, 1, 1},         // the window's rule: top 3, a row past the bottom
        {1280, 1024, 1024, 768, 128, 128}, {1024, 768, 1021, 766, 1, 1},
        {1366, 768, 1021, 766, 172, 1},
    };
    for (const auto& c : cases) {
        const FrameGeometry g = centredFrameGeometry(c.cw, c.ch);
        const FrameGeometry w = frameGeometry(c.cw, c.ch);
        EXPECT_EQ(g.W, w.W) << c.cw << " x " << c.ch;
        EXPECT_EQ(g.H, w.H) << c.cw << " x " << c.ch;
        EXPECT_EQ(g.W, c.W) << c.cw << " x " << c.ch;
        EXPECT_EQ(g.H, c.H) << c.cw << " x " << c.ch;
        EXPECT_EQ(g.ox, c.ox) << c.cw << " x " << c.ch;
        EXPECT_EQ(g.oy, c.oy) << c.cw << " x " << c.ch;
    }
}

// The scale follows the frame's height from layout to layout, and a frame
// of a single row never makes it divide by zero.
TEST(FrameLayout, ScaleFollowsTheFrameHeight) {
    auto s = std::make_unique<State>();
    const struct {
        int cw, ch;
        double scale;
    } steps[] = {
        {536, 328, 243.75},
        {802, 602, 243.75 * 599 / 325},  // 449.25
        {2, 2, 0.0},                     // a 1 x 1 frame: last row 0
        {536, 328, 243.75},              // back from a last row of 0
    };
    for (const auto& st : steps) {
        layoutFrame(*s, frameGeometry(st.cw, st.ch).W);
        EXPECT_DOUBLE_EQ(s->scale, st.scale) << st.cw << " x " << st.ch;
    }
    EXPECT_EQ(s->mx, 434);
    EXPECT_EQ(s->my, 325);
    EXPECT_EQ(s->mv, 435);
}

}  // namespace
}  // namespace kv
