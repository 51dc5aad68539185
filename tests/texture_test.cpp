#include "base/texture.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

// [u][v] names the texel u across and v down the image, whatever the
// storage: the fills' row(v) and at(u, v) reach the same texel, and a
// column handle's fill touches that column only.
TEST(Texture, IndexedAcrossThenDown) {
    auto t = std::make_unique<texture>();
    (*t)[3][7] = 0x123456;
    (*t)[7][3] = 0x654321;
    EXPECT_EQ(t->at(3, 7), 0x123456u);
    EXPECT_EQ(t->row(7)[3], 0x123456u);
    EXPECT_EQ(t->row(3)[7], 0x654321u);
    (*t)[255].fill(0xABCDEF);
    EXPECT_EQ(t->at(255, 0), 0xABCDEFu);
    EXPECT_EQ(t->at(255, 255), 0xABCDEFu);
    EXPECT_EQ(t->at(254, 255), 0u);
    EXPECT_EQ(t->row(0)[254], 0u);
    const texture& ct = *t;
    EXPECT_EQ(ct[7][3], 0x654321u);
}

// A texture is known to be of one colour from its start (all zeros) and
// after fill(), and no longer once a column is taken to write through;
// while it is, the fills read row 0 for every row.
TEST(Texture, KnownToBeOfOneColourUntilWrittenThrough) {
    auto t = std::make_unique<texture>();
    EXPECT_TRUE(t->solid());
    t->fill(0x010203);
    EXPECT_TRUE(t->solid());
    EXPECT_EQ(t->sampleRow(200), t->row(0));
    (*t)[9][200] = 0x040506;
    EXPECT_FALSE(t->solid());
    EXPECT_EQ(t->sampleRow(200), t->row(200));
    EXPECT_EQ(t->sampleRow(200)[9], 0x040506u);
    t->fill(0x070809);
    EXPECT_TRUE(t->solid());
    const texture& ct = *t;
    EXPECT_EQ(ct[9][200], 0x070809u);  // reading does not forget it
    EXPECT_TRUE(t->solid());
}

}  // namespace
}  // namespace kv
