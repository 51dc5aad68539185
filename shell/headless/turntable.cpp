/*
 * Writes every frame to a file of its own by giving drawFrames a callback that names, writes and
 * reports each one. The pattern is parsed first, so a bad one throws before the scene loads.
 */
#include "shell/headless/turntable.h"

#include <ostream>
#include <sstream>

#include "shell/headless/frame_pattern.h"
#include "shell/headless/headless_run.h"

namespace kv {

int runTurntable(const CliOptions& o, std::ostream& out, std::ostream& err, bool progress) {
    const FramePattern pattern(o.outPattern);
    int written = 0, w = 0, h = 0;
    const int rc = drawFrames(o, err, [&](int f, const State& s) {
        // The reason is held back so that a line break can first end the progress line, which each
        // frame rewrites after a carriage return.
        std::ostringstream why;
        if (!writeFrame(pattern.name(f), s, why)) {
            if (progress && written > 0) err << '\n';  // the progress line ends first
            err << why.str();
            return false;
        }
        written = f;
        w = s.mx + 1;
        h = s.my + 1;
        if (progress) err << "\rkorvane: frame " << f << " of " << o.frames << std::flush;
        return true;
    });
    if (rc != 0) return rc;
    if (progress) err << '\n';
    out << "korvane: wrote " << written << " frames, " << pattern.name(1) << " to "
        << pattern.name(written) << " (" << w << "x" << h << ")\n";
    return 0;
}

}  // namespace kv
