#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "shell/headless/cli_options.h"

namespace kv {

// Loads the scene and draws o.frames frames, turning the scene by o.dt
// milliseconds between them, then writes the last frame to o.out; with
// o.outPattern it writes every frame instead (runTurntable), with a
// progress line on err when `progress` is set.
// Answers the exit status: 0 done, 1 the scene or the output failed.
int runRender(const CliOptions& o, std::ostream& out, std::ostream& err, bool progress = false);

// The frames of --render: loads the scene, draws o.frames frames with the
// turn between them, and hands each finished frame (numbered from 1, in the
// state's frame buffer) to `frame`, which answers false to stop. An output
// that is a file read for the pictures (outputClash) is refused on err
// before anything is drawn. Answers 1 when the scene does not load, an
// output is refused or `frame` stopped, else 0.
int drawFrames(const CliOptions& o, std::ostream& err,
               const std::function<bool(int f, const State& s)>& frame);

// Writes the frame in s's frame buffer to path (writeFramePicture); says on
// err when it cannot, and why: "korvane: cannot write PATH: REASON".
bool writeFrame(const std::string& path, const State& s, std::ostream& err);

// Loads the scene and runs the real frame loop on its render thread, with
// the real clock, for o.frames frames; prints frames, seconds and frames
// per second (benchFigures).
int runBench(const CliOptions& o, std::ostream& out, std::ostream& err);

// The bench's three lines for frames drawn in secs. The rate is a plain
// decimal with two places, however large: scripts read it as a number, and
// an empty frame runs past a million a second.
std::string benchFigures(int64_t frames, double secs);

}  // namespace kv
