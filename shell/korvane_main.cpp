#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <iostream>
#include <string>
#include <vector>

#include "korvane_build.h"
#include "shell/headless/cli_options.h"
#include "shell/headless/convert_run.h"
#include "shell/headless/headless_run.h"
#include "shell/window/viewer_app.h"

namespace {

int badArguments(const kv::UsageError& e) {
    std::cerr << "korvane: " << e.what() << '\n';
    return 2;
}

}  // namespace

// One command line for the headless commands and the window. Options of a
// single dash that the viewer does not know may be the window system's:
// then the window's own start-up takes them and reads the rest again.
int main(int argc, char** argv) {
    QCoreApplication::setApplicationName("korvane");
    QCoreApplication::setApplicationVersion(kv::kVersion);
    QGuiApplication::setDesktopFileName("korvane");
    kv::CliOptions o;
    try {
        o = kv::parseCli(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const kv::UsageError& e) {
        if (!e.onlyForeignOptions()) return badArguments(e);
        return kv::runViewer(argc, argv);
    }
    switch (o.command) {
        case kv::CliOptions::Command::Help:
            std::cout << kv::cliUsage();
            return 0;
        case kv::CliOptions::Command::Version:
            std::cout << "korvane " << kv::kVersion << '\n';
            return 0;
        case kv::CliOptions::Command::Render:
            return kv::runRender(o, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
        case kv::CliOptions::Command::Bench:
            return kv::runBench(o, std::cout, std::cerr);
        case kv::CliOptions::Command::Convert:
            return kv::runConvert(o, std::cout, std::cerr);
        case kv::CliOptions::Command::Window:
            break;
    }
    return kv::runViewer(argc, argv);
}
