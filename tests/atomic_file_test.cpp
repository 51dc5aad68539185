#include "files/atomic_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/full_disk.h"
#include "tests/support/test_files.h"

namespace kv::test {
namespace {

// An entry point of the complete-or-nothing writer, and whether its
// failure names the file ("Cannot write 'NAME': REASON") or gives the
// reason alone.
struct Writer {
    const char* name;
    std::function<std::string(const std::string& path, const std::string& bytes)> write;
    bool namesTheFile;
};

const std::vector<Writer>& writers() {
    static const std::vector<Writer> all = {
        {"replace",
         [](const std::string& path, const std::string& b) {
             return replaceFileAtomically(path, b.data(), b.size());
         },
         false},
        {"whole",
         [](const std::string& path, const std::string& b) {
             return writeFileAtomically(path, b.data(), b.size());
         },
         true},
        {"blocks",
         [](const std::string& path, const std::string& b) {
             return writeFileAtomically(path, [&b](const FileBlocks& file) {
                 for (size_t at = 0; at < b.size(); at += 2)
                     file(b.data() + at, std::min<size_t>(2, b.size() - at));
             });
         },
         true},
    };
    return all;
}

// On a full disk the write fails, though a few bytes are all it has to
// write, and says why; the old file stays whole with nothing left beside
// it. With room again the file is replaced.
TEST(AtomicFile, FullDiskKeepsTheOldFile) {
    for (const Writer& w : writers()) {
        std::filesystem::remove_all("af_full");
        std::filesystem::create_directory("af_full");
        {
            FullDisk disk("af_full");
            writeFile("af_full/old.txt", "old text");
            disk.fill();
            const std::string why = w.write("af_full/old.txt", "new");
            const std::string prefix = w.namesTheFile ? "Cannot write 'af_full/old.txt': " : "";
            EXPECT_EQ(why, prefix + disk.reason()) << w.name;
            EXPECT_EQ(readFile("af_full/old.txt"), "old text") << w.name;
            EXPECT_EQ(disk.names(), std::vector<std::string>{"old.txt"}) << w.name;
            disk.empty();
            EXPECT_EQ(w.write("af_full/old.txt", "new"), "") << w.name;
            EXPECT_EQ(readFile("af_full/old.txt"), "new") << w.name;
        }
        std::filesystem::remove_all("af_full");
    }
}

// A file without a name is refused before anything is written.
TEST(AtomicFile, EmptyNameIsRefused) {
    for (const Writer& w : writers())
        EXPECT_EQ(w.write("", "x"), w.namesTheFile ? "Cannot write a file without a name."
                                                   : "No such file or directory")
            << w.name;
}

}  // namespace
}  // namespace kv::test
