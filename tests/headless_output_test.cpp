// Where --render writes its pictures: under exactly the name given, and
// never over a file it reads for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "images/picture_writer.h"
#include "shell/headless/cli_options.h"
#include "shell/headless/headless_run.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_files.h"

namespace kv {
namespace {

// Runs --render in the test's folder with `args` after the scene's; out
// and err get what it prints.
int render(const std::string& scene, std::vector<std::string> args, std::string& out,
           std::string& err) {
    args.insert(args.begin(), {"--render", scene, "--size", "160x120"});
    std::ostringstream o, e;
    const int rc = runRender(parseCli(args), o, e);
    out = o.str();
    err = e.str();
    return rc;
}

// "\xEF\xBF\xBD" is U+FFFD, the character a byte that is no valid UTF-8
// becomes when a name is taken as text.
const std::string kReplaced = "\xEF\xBF\xBD";

// A name that is no valid UTF-8 is written under its own bytes: a file
// whose name holds U+FFFD in their place stays as it was, and names that
// differ only in such bytes stay apart. The pattern's names too.
TEST(HeadlessOutput, NamesThatAreNotUtf8AreWrittenByTheirBytes) {
    test::writeFile("s.3ds", "0 0 0\r\n//255 0 0 (1)\r\n-1 -1 0 1 -1 0 -1 1 0 1 1 0\r\n");
    test::writeFile("bad" + kReplaced + "name.png", "unrelated");
    const struct {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"--out", "bad\xFFname.png"}, "korvane: wrote bad\xFFname.png (160x120)\n"},
        {{"--out", "two\xFF.bmp"}, "korvane: wrote two\xFF.bmp (160x120)\n"},
        {{"--out", "two\xFE.bmp"}, "korvane: wrote two\xFE.bmp (160x120)\n"},
        {{"--frames", "2", "--out-pattern", "f\xFE%d.bmp"},
         "korvane: wrote 2 frames, f\xFE"
         "1.bmp to f\xFE"
         "2.bmp (160x120)\n"},
    };
    for (const auto& c : cases) {
        std::string out, err;
        EXPECT_EQ(render("s.3ds", c.args, out, err), 0) << err;
        EXPECT_EQ(out, c.said);
    }
    EXPECT_TRUE(test::readFile("bad\xFFname.png").starts_with("\x89PNG"));
    EXPECT_TRUE(test::readFile("two\xFF.bmp").starts_with("BM"));
    EXPECT_EQ(test::readFile("two\xFF.bmp"), test::readFile("two\xFE.bmp"));
    EXPECT_EQ(test::readFile("bad" + kReplaced + "name.png"), "unrelated");
    EXPECT_EQ(test::scratch().entries(),
              (std::vector<std::string>{"bad" + kReplaced + "name.png", "bad\xFFname.png",
                                        "f\xFE"
                                        "1.bmp",
                                        "f\xFE"
                                        "2.bmp",
                                        "korvane.log", "s.3ds", "two\xFE.bmp", "two\xFF.bmp"}));
}

// An output that is a file read for the pictures (the scene, a texture,
// the background picture), under any name that reaches it, is refused
// with status 1 before anything is drawn or written; with --out-pattern
// any frame's name counts, not only the first.
TEST(HeadlessOutput, NeverWritesOverAFileItReads) {
    const uint32_t texels[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    ASSERT_TRUE(writeBmp24("tex.bmp", texels, 2, 2, 2));
    ASSERT_TRUE(writeBmp24("t_3.bmp", texels, 2, 2, 2));
    ASSERT_TRUE(writeBmp24("bg.bmp", texels, 2, 2, 2));
    const std::string quad = "-1 -1 0 1 -1 0 -1 1 0 1 1 0\r\n";
    test::writeFile("1", "0 0 0\r\ntex.bmp (1)\r\n" + quad + "t_3.bmp (1)\r\n" + quad);
    std::filesystem::create_symlink("1", "link.bmp");
    std::filesystem::create_hard_link("tex.bmp", "hard.bmp");
    const struct {
        std::vector<std::string> args;
        std::string refusal;
    } cases[] = {
        {{"--frames", "2", "--out-pattern", "%d"},
         "korvane: cannot write 1: it is the scene being drawn"},
        {{"--out", "1"}, "korvane: cannot write 1: it is the scene being drawn"},
        {{"--out", "link.bmp"}, "korvane: cannot write link.bmp: it is the scene being drawn"},
        {{"--out", "./tex.bmp"},
         "korvane: cannot write ./tex.bmp: it is the scene's texture tex.bmp"},
        {{"--out", "hard.bmp"},
         "korvane: cannot write hard.bmp: it is the scene's texture tex.bmp"},
        {{"--frames", "3", "--out-pattern", "t_%d.bmp"},
         "korvane: cannot write t_3.bmp: it is the scene's texture t_3.bmp"},
        {{"--background", "image:bg.bmp", "--out", "bg.bmp"},
         "korvane: cannot write bg.bmp: it is the background picture"},
    };
    std::string out, err;
    ASSERT_EQ(render("1", {"--out", "first.bmp"}, out, err), 0) << err;  // makes the log too
    const std::vector<std::string> before = test::scratch().entries();
    const auto inputs = [] {
        return std::vector<std::string>{test::readFile("1"), test::readFile("tex.bmp"),
                                        test::readFile("t_3.bmp"), test::readFile("bg.bmp")};
    };
    const std::vector<std::string> bytes = inputs();
    for (const auto& c : cases) {
        EXPECT_EQ(render("1", c.args, out, err), 1) << c.refusal;
        EXPECT_EQ(err, c.refusal + "\n");
        EXPECT_EQ(out, "");
        EXPECT_EQ(test::scratch().entries(), before) << c.refusal;
        EXPECT_TRUE(inputs() == bytes) << c.refusal << ": an input was written over";
    }
    // An output beside the inputs is written as ever, a pattern's too.
    EXPECT_EQ(render("1", {"--frames", "2", "--out-pattern", "t_%d0.bmp"}, out, err), 0) << err;
    EXPECT_TRUE(test::readFile("t_20.bmp").starts_with("BM"));
}

}  // namespace
}  // namespace kv
