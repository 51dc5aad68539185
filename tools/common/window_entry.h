#pragma once

// How a generator program finds and calls the window in its module: the
// module defines, with C linkage,
//     int runGeneratorWindow(int argc, char** argv);
// which shows the window and runs the event loop until it closes.
namespace gen {

using WindowEntry = int (*)(int argc, char** argv);
inline constexpr const char* kWindowEntryName = "runGeneratorWindow";

}  // namespace gen
