// The helpers every test program shares: the scratch folders and the
// lines of CR LF texts.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scratch_folder.h"
#include "tests/support/test_files.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

TEST(ScratchFolder, EachTestStartsInAnEmptyFolderOfItsOwn) {
    const test::ScratchFolder& dir = test::scratch();
    EXPECT_EQ(fs::current_path(), dir.dir());
    EXPECT_TRUE(dir.entries().empty());
    EXPECT_EQ(dir.dir().parent_path().filename(), "korvane-tests");
    // rfind with start position 0 can match only at the very beginning, so 0 means the name starts
    // with this prefix; whatever follows the hyphen is left open.
    EXPECT_EQ(dir.dir().filename().string().rfind(
                  "ScratchFolder.EachTestStartsInAnEmptyFolderOfItsOwn-", 0),
              0u);
}

TEST(ScratchFolder, GoesWithAllItHoldsUnlessKept) {
    fs::path gone, kept;
    {
        // Both are given the same name while alive together, so the name alone cannot decide the
        // folder.
        const test::ScratchFolder a("a"), b("a");
        EXPECT_NE(a.dir(), b.dir());
        test::writeFile(a.path("file"), "bytes");
        fs::create_directories(a.path("locked/inner"));
        test::writeFile(a.path("locked/inner/file"), "bytes");
        // On POSIX systems an ordinary user can no longer list or enter this folder, so a plain
        // recursive removal would stop here.
        fs::permissions(a.path("locked"), fs::perms::none);
        gone = a.dir();
    }
    EXPECT_FALSE(fs::exists(gone));
    {
        test::ScratchFolder c("c");
        test::writeFile(c.path("file"), "bytes");
        c.keep();
        // The path is copied out because c ends with this block.
        kept = c.dir();
    }
    EXPECT_EQ(test::readFile((kept / "file").string()), "bytes");
    fs::remove_all(kept);
}

TEST(CrlfLines, SplitsAtEachCrLfAndFailsATextThatEndsOtherwise) {
    // Empty text has no lines, while a lone CR LF makes one empty line; a CR without LF stays
    // inside its line.
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } ended[] = {
        {"", {}},
        {"\r\n", {""}},
        {"0 0 0\r\n//1 2 3 (1)\r\n", {"0 0 0", "//1 2 3 (1)"}},
        {"a\rb\r\n", {"a\rb"}},
    };
    for (const auto& c : ended) EXPECT_EQ(test::crlfLines(c.text), c.lines) << c.text;
    for (const std::string unended : {"a\r\nb", "a\n", "a\r\nb\r"})
        EXPECT_NONFATAL_FAILURE(test::crlfLines(unended), "does not end with CR LF");
}

}  // namespace
}  // namespace kv
