#pragma once
#include <chrono>
#include <string>

#include "images/load_reporter.h"

namespace kv {

// A hook for tests that look at the "Loading Texture" window: when the
// environment variable KORVANE_TEST_HOLD_LOAD names a file, every texture
// load waits, with its window shown and before it transfers any pixels,
// until that file exists. A test removes the file, starts a load, looks
// at the window, then makes the file to let the load go on. The variable
// is read once, at the first load; unset or empty, nothing waits.
void holdLoadForTest(LoadReporter& rep, const std::string& label);

// The wait itself: until `release` exists (a look every 20 ms), setting
// the window's label again at each look so the window keeps being
// painted, or until `giveUp` has passed, so that a test that died before
// the release never leaves the program stuck. An empty name waits for
// nothing.
void holdUntilExists(const std::string& release, LoadReporter& rep, const std::string& label,
                     std::chrono::milliseconds giveUp);

}  // namespace kv
