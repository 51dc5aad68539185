#include "tests/support/scratch_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

namespace kv::test {

namespace fs = std::filesystem;

namespace {

// A label as one file name: parameterised tests have slashes in theirs.
std::string fileNamePart(std::string label) {
    std::replace(label.begin(), label.end(), '/', '_');
    return label.substr(0, 200);
}

// Gives the owner every right on each folder below `dir`, so that a test
// that took some away leaves nothing that cannot be removed.
void openUp(const fs::path& dir) {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->symlink_status(ec).type() == fs::file_type::directory) openUp(it->path());
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string& label) {
    const fs::path base = fs::temp_directory_path() / "korvane-tests";
    fs::create_directories(base);
    std::string name = (base / (fileNamePart(label) + "-XXXXXX")).string();
    if (!::mkdtemp(name.data()))
        throw fs::filesystem_error("cannot make a scratch folder", name,
                                   std::error_code(errno, std::generic_category()));
    // The name the program sees as its working folder, links resolved.
    dir_ = fs::canonical(name);
}

ScratchFolder::~ScratchFolder() {
    if (kept_) return;
    openUp(dir_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
    if (ec) std::fprintf(stderr, "Cannot remove %s: %s\n", dir_.c_str(), ec.message().c_str());
}

std::vector<std::string> ScratchFolder::entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void ScratchFolder::keep() {
    kept_ = true;
    std::printf("Scratch folder kept: %s\n", dir_.c_str());
    std::fflush(stdout);
}

namespace {

// Makes each test's folder and its working folder when the test starts;
// goes back and removes or keeps the folder when it has ended (after its
// fixture is gone, so nothing of the test still uses the folder).
class ScratchFolders : public ::testing::EmptyTestEventListener {
public:
    static const ScratchFolder* current;

private:
    void OnTestStart(const ::testing::TestInfo& test) override {
        folder_ = std::make_unique<ScratchFolder>(std::string(test.test_suite_name()) + "." +
                                                  test.name());
        current = folder_.get();
        fs::current_path(folder_->dir());
    }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        fs::current_path(home_);
        if (test.result()->Failed()) folder_->keep();
        current = nullptr;
        folder_.reset();
    }

    const fs::path home_ = fs::current_path();
    std::unique_ptr<ScratchFolder> folder_;
};

const ScratchFolder* ScratchFolders::current = nullptr;

}  // namespace

const ScratchFolder& scratch() {
    if (!ScratchFolders::current) {
        std::fprintf(stderr,
                     "No scratch folder: no test is running, or the test program's main "
                     "did not call giveEachTestAScratchFolder()\n");
        std::abort();
    }
    return *ScratchFolders::current;
}

std::string privateSettings() { return "XDG_CONFIG_HOME='" + scratch().path("settings") + "'"; }

void giveEachTestAScratchFolder() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScratchFolders);
}

}  // namespace kv::test
