// Where --render writes its pictures: under exactly the name given.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace kv
