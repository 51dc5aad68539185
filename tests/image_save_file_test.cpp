#include <gtest/gtest.h>

#include <QIODevice>
#include <filesystem>

#include "images/save_file.h"
#include "tests/image_files.h"
#include "tests/support/full_disk.h"

namespace kv::test {
namespace {

// A few bytes stay in the file's buffer until it is flushed, so on a full
// disk only the flush fails: the save fails all the same, and the old file
// stays whole with nothing left beside it. With room again it is replaced.
TEST(SaveFile, FullDiskFailingOnlyAtTheFlushKeepsTheOldFile) {
    std::filesystem::remove_all("sf_full");
    std::filesystem::create_directory("sf_full");
    const auto fewBytes = [](QIODevice& d) { return d.write("new", 3) == 3; };
    {
        FullDisk disk("sf_full");
        writeFile("sf_full/old.txt", "old text");
        disk.fill();
        const std::string why = saveFileChecked("sf_full/old.txt", fewBytes);
        EXPECT_EQ(why, "No space left on device");
        EXPECT_EQ(readFile("sf_full/old.txt"), "old text");
        EXPECT_EQ(disk.names(), std::vector<std::string>{"old.txt"});
        disk.empty();
        EXPECT_EQ(saveFileChecked("sf_full/old.txt", fewBytes), "");
        EXPECT_EQ(readFile("sf_full/old.txt"), "new");
    }
    std::filesystem::remove_all("sf_full");
}

// A write step that fails leaves the old file whole.
TEST(SaveFile, FailedWriteKeepsTheOldFile) {
    writeFile("sf_old.txt", "old text");
    EXPECT_NE(saveFileChecked("sf_old.txt",
                              [](QIODevice& d) { return d.write("partial", 7) == 7 && false; }),
              "");
    EXPECT_EQ(readFile("sf_old.txt"), "old text");
    EXPECT_EQ(saveFileChecked("", [](QIODevice&) { return true; }), "No such file or directory");
}

}  // namespace
}  // namespace kv::test
