#pragma once
#include <string>
#include <vector>

namespace gen {

// The program entry of a generator: with arguments it runs its command
// line; without, it opens its window. The window lives in a module of its
// own, PROGRAM_window.so, beside the program in the build folder and in the
// package's private library folder once installed, loaded only then, so
// the command line does not load the widget libraries. Without a display
// to open the window on, and for a module that cannot be loaded, one line
// "program: ..." says so, with exit code 1.
int toolMain(int argc, char** argv, const char* program,
             int (*cli)(const std::vector<std::string>&));

}  // namespace gen
