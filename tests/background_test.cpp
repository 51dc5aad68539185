/*
 * Draws whole frames under different background methods and compares the pixels left in q: a
 * vertical gradient for method 2, one colour for 0 and 1, no writes for the unknown 7 and -1. Each
 * case builds its own state and renderer, so no pixels carry over from the case before.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace kv {
namespace {

using test::makeState;
using test::pixel;

bool rowIs(const State& s, int y, uint32_t colour) {
    for (int x = 0; x <= s.mx; ++x)
        if (pixel(s, x, y) != colour) return false;
    return true;
}

// Channels round to the nearest whole number: blue in row 240 is 255 / 479 * 240 = 127.8, so 0x80,
// and red in row 3 is 255 - 1.6 = 253.4, so 0xFD.
TEST(BackgroundFill, GradientRowsRunFromTopColourToBottomColour) {
    struct Case {
        uint32_t top, bottom;
        std::vector<std::pair<int, uint32_t>> rows;
    } cases[] = {
        {0x000000, 0x0000FF, {{0, 0x000000}, {1, 0x000001}, {240, 0x000080}, {479, 0x0000FF}}},
        // Each channel on its own: red 255 - 255/479 k, green 100/479 k.
        {0xFF0000,
         0x006400,
         {{0, 0xFF0000}, {1, 0xFE0000}, {2, 0xFE0000}, {3, 0xFD0100}, {479, 0x006400}}},
        {0x6E2F05, 0x1A8D00, {{0, 0x6E2F05}, {479, 0x1A8D00}}},
    };
    for (const Case& c : cases) {
        auto s = makeState();
        Renderer r(*s);
        s->opMethod = 2;
        s->opGrad1 = c.top;
        s->opGrad2 = c.bottom;
        test::drawOnce(r, 640 * 480);
        for (auto [y, colour] : c.rows) EXPECT_TRUE(rowIs(*s, y, colour)) << y << " " << c.top;
    }
}

// With my at 0 the top row is also the bottom one, which leaves no distance to spread the colours
// over.
TEST(BackgroundFill, GradientOnOneRowShowsTheTopColour) {
    auto s = makeState(1);  // 1 x 1
    ASSERT_EQ(s->my, 0);
    Renderer r(*s);
    s->opMethod = 2;
    s->opGrad1 = 0x123456;
    s->opGrad2 = 0xFFFFFF;
    test::drawOnce(r, 1);
    EXPECT_EQ(pixel(*s, 0, 0), 0x123456u);
}

TEST(BackgroundFill, BlackSolidAndUnknownMethods) {
    struct Case {
        int32_t method;
        uint32_t want;  // kKeep: the previous frame stays
    } cases[] = {{0, 0x000000}, {1, 0x0000CE}, {7, 0xABCDEF}, {-1, 0xABCDEF}};
    for (const Case& c : cases) {
        auto s = makeState();
        Renderer r(*s);
        // The fill covers all of q, so both an untouched pixel and the one just past the drawn
        // area still show this colour.
        std::fill(s->q.begin(), s->q.end(), 0xABCDEF);
        s->opMethod = c.method;
        test::drawOnce(r, 640 * 480);
        EXPECT_TRUE(std::all_of(s->q.begin(), s->q.begin() + 640 * 480, [&](uint32_t v) {
            return v == c.want;
        })) << c.method;
        EXPECT_EQ(s->q[640 * 480], 0xABCDEFu) << c.method;  // nothing past Sz
    }
}

}  // namespace
}  // namespace kv
