#pragma once
#include <iosfwd>

#include "shell/headless/cli_options.h"

namespace kv {

// --render with --out-pattern: draws o.frames frames as --render does and
// writes every one, frame k to the pattern's name for k, so frame k is the
// picture --render --frames k writes. With `progress`, a line on err that
// counts the frames written, redrawn in place. Answers the exit status: 0
// done, 1 the scene did not load or a frame could not be written (the
// frames before it stay).
int runTurntable(const CliOptions& o, std::ostream& out, std::ostream& err, bool progress);

}  // namespace kv
