#include "images/load_hold.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace kv {
namespace {

using namespace std::chrono_literals;

// Keeps the labels it is given; makes the release file at the third.
struct ReleasingReporter : LoadReporter {
    explicit ReleasingReporter(std::string file) : release(std::move(file)) {}
    void label(const std::string& text) override {
        labels.push_back(text);
        if (labels.size() == 3) std::ofstream(release) << "go";
    }
    std::string release;
    std::vector<std::string> labels;
};

// The test hook for the loading window: a held load sets its label again
// at each look until the release file exists, then goes on; a release
// that exists already, or no release file named, holds nothing; a
// release that never comes lets the load go on after the time given.
TEST(LoadHold, WaitsUntilTheReleaseFileExists) {
    const std::string release = test::writeFile("load_hold_release", "");
    std::remove(release.c_str());
    ReleasingReporter rep(release);
    holdUntilExists(release, rep, "Transfering pixels 1:", 60s);
    EXPECT_EQ(rep.labels, std::vector<std::string>(3, "Transfering pixels 1:"));

    ReleasingReporter again(release);
    holdUntilExists(release, again, "label", 60s);
    EXPECT_TRUE(again.labels.empty()) << "held with the release there";
    ReleasingReporter unnamed("");
    holdUntilExists("", unnamed, "label", 60s);
    EXPECT_TRUE(unnamed.labels.empty()) << "held without a release file named";

    std::remove(release.c_str());
    ReleasingReporter never(test::writeFile("load_hold_elsewhere", ""));
    holdUntilExists(release, never, "label", 0ms);
    EXPECT_TRUE(never.labels.empty()) << "held past the time given";
}

}  // namespace
}  // namespace kv
