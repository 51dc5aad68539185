#pragma once
#include <iosfwd>

#include "shell/headless/cli_options.h"

namespace kv {

// Loads the scene and draws o.frames frames, turning the scene by o.dt
// milliseconds between them, then writes the last frame to o.out.
// Answers the exit status: 0 done, 1 the scene or the output failed.
int runRender(const CliOptions& o, std::ostream& out, std::ostream& err);

// Loads the scene and runs the real frame loop on its render thread, with
// the real clock, for o.frames frames; prints frames, seconds and frames
// per second.
int runBench(const CliOptions& o, std::ostream& out, std::ostream& err);

}  // namespace kv
