/*
 * Checks the image form of --background in three stages: parsing alone, applying the parsed
 * options to a State, and running the built program through the shell. The in-process tests share
 * parseBackground, which wraps the value in an otherwise fixed render command. Picture files are
 * written to the working directory before the option naming them is applied.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "images/swapcolor.h"
#include "shell/headless/cli_options.h"
#include "tests/image_files.h"

namespace kv::test {
namespace {

CliOptions parseBackground(const std::string& value) {
    return parseCli({"--render", "s.3ds", "--out", "o.bmp", "--background", value});
}

TEST(ImageBackgroundCli, PlacementFollowsTheLastComma) {
    struct Case {
        const char* value;
        const char* file;
        int32_t placement;
    };
    // A tail counts as placement only if it is a known word: "a,b.jpg,stretched" gives file
    // "a,b.jpg" and 2, while in "a,b.jpg" the tail "b.jpg" stays in the name and placement is 0.
    for (const Case& c :
         {Case{"image:a.bmp", "a.bmp", 0}, Case{"image:a.bmp,centered", "a.bmp", 0},
          Case{"image:a.bmp,tiled", "a.bmp", 1}, Case{"image:a,b.jpg,stretched", "a,b.jpg", 2},
          Case{"image:a,b.jpg", "a,b.jpg", 0}}) {
        const CliOptions o = parseBackground(c.value);
        EXPECT_EQ(o.bgMethod, 3) << c.value;
        EXPECT_EQ(o.bgPicture, c.file) << c.value;
        EXPECT_EQ(o.bgPlacement, c.placement) << c.value;
    }
    EXPECT_THROW(parseBackground("image:"), UsageError);
    EXPECT_THROW(parseBackground("image:,tiled"), UsageError);
    EXPECT_NE(cliUsage().find("image:FILE[,centered|tiled|stretched]"), std::string::npos);
}

TEST(ImageBackgroundCli, PictureLoadsAsFramePixels) {
    writeFile("cli_bg.bmp",
              bmp24(3, 2, [](int x, int y) { return x == 0 && y == 0 ? 0xFF0000u : 0x123456u; }));
    State s;
    applyCli(parseBackground("image:cli_bg.bmp,stretched"), s);
    EXPECT_EQ(s.opMethod, 3);
    EXPECT_EQ(s.opDType, 2);
    const TRawImage img = s.opBakpic.get();
    ASSERT_EQ(img.MX, 3);
    ASSERT_EQ(img.MY, 2);
    // The loader answers red in the low byte, 0x0000FF, so this value needs the channels swapped.
    EXPECT_EQ(img.P[0], 0xFF0000u);  // frame order again: red in bits 16-23
    // Index 5 is 1 * 3 + 2, the bottom right pixel.
    EXPECT_EQ(img.P[5], 0x123456u);
}

TEST(ImageBackgroundCli, PictureThatDoesNotLoadIsAnError) {
    writeFile("cli_bg_bad.bmp", "BM short");
    // A truncated file, an absent one and an ending without a decoder.
    for (const char* value :
         {"image:cli_bg_bad.bmp", "image:cli_bg_missing.jpg", "image:cli_bg.png"}) {
        State s;
        EXPECT_THROW(applyCli(parseBackground(value), s), UsageError) << value;
        EXPECT_TRUE(s.opBakpic.get().empty());
    }
    writeFile("cli_bg_scene.3ds", "0 0 10\r\n");
    const int status = std::system((std::string(KV_KORVANE_BIN) +
                                    " --render cli_bg_scene.3ds --out cli_bg_out.bmp"
                                    " --background image:cli_bg_bad.bmp,tiled 2>cli_bg_err.txt")
                                       .c_str());
    // std::system returns a wait status, so the exit code means something only after a normal
    // exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = readFile("cli_bg_err.txt");
    EXPECT_NE(err.find("Error loading cli_bg_bad.bmp!"), std::string::npos) << err;
    EXPECT_NE(err.find("cannot load the picture"), std::string::npos) << err;
    EXPECT_TRUE(readFile("cli_bg_out.bmp").empty());
}

}  // namespace
}  // namespace kv::test
