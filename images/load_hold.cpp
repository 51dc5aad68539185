/*
 * Blocks the loading thread itself, polling with stat until the file appears or time runs out; the
 * reporter is called on that same thread between sleeps.
 */
#include "images/load_hold.h"

#include <sys/stat.h>

#include <cstdlib>
#include <thread>

namespace kv {

namespace {

bool exists(const std::string& name) {
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0;
}

}  // namespace

void holdUntilExists(const std::string& release, LoadReporter& rep, const std::string& label,
                     std::chrono::milliseconds giveUp) {
    if (release.empty()) return;
    // The steady clock keeps the limit right if the system time changes during the wait.
    const auto end = std::chrono::steady_clock::now() + giveUp;
    while (!exists(release) && std::chrono::steady_clock::now() < end) {
        rep.label(label);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void holdLoadForTest(LoadReporter& rep, const std::string& label) {
    static const std::string release = [] {
        const char* v = std::getenv("KORVANE_TEST_HOLD_LOAD");
        // getenv gives null for an unset variable, and a std::string must not be built from null.
        return std::string(v ? v : "");
    }();
    holdUntilExists(release, rep, label, std::chrono::minutes(1));
}

}  // namespace kv
