#pragma once
#include <cstdint>
#include <string>

#include "shell/headless/cli_options.h"

namespace kv {

// Readers of the values the command-line options take; each throws
// UsageError (one line naming the option) for a value it cannot use.

// A whole number from lo to hi.
int cliInt(const std::string& text, const std::string& option, int lo, int hi);
// Milliseconds from 0 to 1e9.
double cliMilliseconds(const std::string& text);
// WxH with H = 3W/4 rounded: sets o.width.
void cliSize(const std::string& text, CliOptions& o);
// low, medium or high: sets o.quality.
void cliQuality(const std::string& text, CliOptions& o);
// black, solid:RRGGBB, gradient:RRGGBB:RRGGBB or image:FILE[,placement].
void cliBackground(const std::string& text, CliOptions& o);

}  // namespace kv
