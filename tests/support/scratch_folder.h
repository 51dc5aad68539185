#pragma once
// Every test runs in a fresh folder of its own under the system's temporary
// folder ($TMPDIR/korvane-tests/<Suite>.<Test>-XXXXXX), which is also its
// working folder while it runs: what it writes, and what the programs and
// scripts it starts write, stays apart from every other test, so tests may
// run side by side. The folder goes when the test passes; a failed test
// keeps it and prints where it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kv::test {

// A new, empty folder whose name starts with `label`; removed when it goes,
// unless keep() was called.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& label);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    // The absolute name of `name` in the folder ("" gives the folder with a
    // trailing slash).
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // The names in the folder, sorted: to catch files left behind.
    std::vector<std::string> entries() const;
    // Leaves the folder in place and prints its path.
    void keep();

private:
    std::filesystem::path dir_;
    bool kept_ = false;
};

// The running test's folder.
const ScratchFolder& scratch();

// A shell assignment to put before a command that runs windowed programs:
// they keep their settings (the file dialog's state, say) in the running
// test's folder, apart from other tests and from the user's own.
std::string privateSettings();

// Makes a scratch folder for each test and runs the test in it; call it
// once, before RUN_ALL_TESTS.
void giveEachTestAScratchFolder();

// A fixture for tests that name files in their folder.
class ScratchTest : public ::testing::Test {
protected:
    static const std::filesystem::path& dir() { return scratch().dir(); }
    static std::string path(const std::string& name) { return scratch().path(name); }
    static std::vector<std::string> entries() { return scratch().entries(); }
};

}  // namespace kv::test
