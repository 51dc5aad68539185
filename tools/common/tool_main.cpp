#include "tools/common/tool_main.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "korvane_build.h"
#include "tools/common/window_entry.h"

namespace gen {

namespace {

// The folder of the running program, with its final "/", or empty with the
// reason in why.
std::string programFolder(std::string& why) {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<size_t>(n) >= path.size()) {
        why = n < 0 ? std::strerror(errno) : "the program's path is too long";
        return {};
    }
    path.resize(static_cast<size_t>(n));
    return path.substr(0, path.rfind('/') + 1);
}

// What the dynamic loader said about its last failure.
std::string loaderError() {
    const char* text = ::dlerror();
    return text ? text : "the dynamic loader gave no reason";
}

int windowFailure(const char* program, const std::string& why) {
    std::cerr << program << ": cannot open the window: " << why << '\n';
    return 1;
}

// The window module: beside the program (its build folder), or else in the
// installed package's private library folder. When neither is there, the
// one beside the program, so the loader's complaint names it.
std::string modulePath(const std::string& folder, const char* program) {
    const std::string name = std::string(program) + "_window.so";
    const std::string beside = folder + name;
    const std::string installed = folder + kv::kModuleFolderFromPrograms + "/" + name;
    if (::access(beside.c_str(), F_OK) != 0 && ::access(installed.c_str(), F_OK) == 0)
        return installed;
    return beside;
}

// Whether the environment names a display the window could open on: an X
// or a Wayland one, or a Qt platform chosen outright (offscreen, say).
// Without one, loading the window would only end in the window system's
// abort.
bool displayNamed() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ||
           std::getenv("QT_QPA_PLATFORM");
}

int runWindowModule(int argc, char** argv, const char* program) {
    if (!displayNamed()) {
        std::cerr << program << ": no display to open the window on (" << program
                  << " --help shows the command line)\n";
        return 1;
    }
    std::string why;
    const std::string folder = programFolder(why);
    if (folder.empty()) return windowFailure(program, why);
    void* module = ::dlopen(modulePath(folder, program).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return windowFailure(program, loaderError());
    // Left loaded: the window's libraries stay until the process ends.
    auto* entry = reinterpret_cast<WindowEntry>(::dlsym(module, kWindowEntryName));
    if (!entry) return windowFailure(program, loaderError());
    return entry(argc, argv);
}

}  // namespace

int toolMain(int argc, char** argv, const char* program,
             int (*cli)(const std::vector<std::string>&)) {
    if (argc > 1) return cli(std::vector<std::string>(argv + 1, argv + argc));
    return runWindowModule(argc, argv, program);
}

}  // namespace gen
