#pragma once
#include <iosfwd>

#include "shell/headless/cli_options.h"

namespace kv {

// korvane --convert: the model o.scene as the scene file o.out, with at most
// o.polygons polygons; the note (a simplified model) on out. Answers the
// exit status: 0 written, 1 the model could not be read or the scene not
// written ("korvane: cannot convert MODEL: REASON" on err).
int runConvert(const CliOptions& o, std::ostream& out, std::ostream& err);

}  // namespace kv
