#include "images/load_reporter.h"

#include <cstdio>

namespace kv {

LoadReporter& silentReporter() {
    static LoadReporter silent;
    return silent;
}

// One fprintf call per message: stdio locks the stream for the call, so
// messages from different threads never interleave.
void StderrReporter::message(const std::string& text) {
    std::fprintf(stderr, "korvane: %s\n", text.c_str());
}

}  // namespace kv
