#include <iostream>
#include <string>
#include <vector>

#include "shell/headless/cli_options.h"
#include "shell/headless/headless_run.h"
#include "shell/window/viewer_app.h"

namespace {

// The headless commands and their options; a scene name, --play,
// --no-vsync and the window system's own options (one dash) open the window.
bool isHeadless(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "-h" || (a.rfind("--", 0) == 0 && a != "--play" && a != "--no-vsync")) return true;
    return false;
}

int runHeadless(const std::vector<std::string>& args) {
    kv::CliOptions o;
    try {
        o = kv::parseCli(args);
    } catch (const kv::UsageError& e) {
        std::cerr << "korvane: " << e.what() << '\n';
        return 2;
    }
    switch (o.command) {
        case kv::CliOptions::Command::Help: std::cout << kv::cliUsage(); return 0;
        case kv::CliOptions::Command::Version: std::cout << "korvane 0.1.0\n"; return 0;
        case kv::CliOptions::Command::Render: return kv::runRender(o, std::cout, std::cerr);
        case kv::CliOptions::Command::Bench: return kv::runBench(o, std::cout, std::cerr);
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (isHeadless(args)) return runHeadless(args);
    return kv::runViewer(argc, argv);
}
