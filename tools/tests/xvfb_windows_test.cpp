/*
 * Runs a script that operates both built programs, then compares the files they leave in the
 * scratch folder with exact expected text. The inputs are tiny, two pixels and three samples, so
 * that each number in the scenes can be checked by hand.
 */
#include <gtest/gtest.h>

#include "tool_test_support.h"

namespace gen {
namespace {

using test::crlfLines;
using test::maskColours;
using test::readFile;

class Windows : public test::ScratchTest {};

// Both windows on a virtual display, driven with the keyboard: the files
// they write carry the values typed into the fields.
TEST_F(Windows, TypedFieldsAndButtonWriteTheScenesUnderXvfb) {
    test::writeGreyBitmap(path("two.bmp"), 2, 1, [](int x, int) { return x == 0 ? 0 : 255; });
    test::writeFile(path("three.raw"), test::rawSamples({320, -640, 3200}));
    std::string out;
    const int rc =
        test::runCommand(kv::test::privateSettings() + " bash " + KV_DRIVE_WINDOWS + " " +
                             KV_BLOKKAR_BIN + " " + KV_SONFELL_BIN + " " + dir().string(),
                         &out);
    // Without a successful run there are no scenes to compare, so the test ends here and shows the
    // script's output.
    ASSERT_EQ(rc, 0) << out;

    // The group colours are drawn at random, so they are masked before comparing. Grey 255 gives
    // the height 127.5, a factor of 0.5.
    EXPECT_EQ(maskColours(readFile(path("relief.3ds"))),
              "0 0 400\r\n"
              "//R G B (1)\r\n"
              "     0.000   127.500   396.000     4.000   127.500   396.000"
              "     0.000   127.500   400.000     4.000   127.500   400.000\r\n"
              "//R G B (1)\r\n"
              "    -4.000     0.000   396.000     0.000   127.500   396.000"
              "    -4.000     0.000   400.000     0.000   127.500   400.000\r\n");
    // The samples 320, -640 and 3200 become 2, -4 and 20, each divided by 160.
    EXPECT_EQ(readFile(path("sound/ribbon.3ds")),
              "0 0 33\r\n"
              "bluer.bmp (3)\r\n"
              "-1 0.00 26 -1 0.00 40 0 2.00 26 0 2.00 40\r\n"
              "0 2.00 26 0 2.00 40 1 -4.00 26 1 -4.00 40\r\n"
              "1 -4.00 26 1 -4.00 40 2 20.00 26 2 20.00 40\r\n");
    EXPECT_FALSE(std::filesystem::exists(path("run/ribbon.3ds")));
    EXPECT_EQ(readFile(path("sound/bluer.bmp")),
              readFile(std::string(KV_SOURCE_DIR) + "/examples/bluer.bmp"));
}

}  // namespace
}  // namespace gen
