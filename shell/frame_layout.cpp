/*
 * Fits a 4:3 frame into a window area in three steps: choose the side that limits it, derive the
 * other side, then place the result. The full-screen variant reuses that size and replaces only
 * the position.
 */
#include "shell/frame_layout.h"

#include <algorithm>

#include "base/rounding.h"
#include "base/types.h"

namespace kv {

namespace {

int roundedInt(double v) { return static_cast<int>(roundEven(v)); }

}  // namespace

FrameGeometry frameGeometry(int cw, int ch) {
    const int bbx = std::min(cw - 2, kMaxW);
    const int bby = std::min(ch - 2, kMaxH);
    FrameGeometry g;
    // The height limits the frame here. For 1000 x 600, bby is 598 and allows a width of 797, less
    // than the 998 available, so the frame is 797 x 598 at (101, 1).
    if (bbx > roundedInt(bby * 4 / 3.0)) {
        g.W = roundedInt(bby * 4 / 3.0);
        g.H = roundedInt(3.0 * g.W / 4);
    } else {
        g.W = bbx;
        g.H = roundedInt(3.0 * bbx / 4);
    }
    // An area 2 pixels wide gives bbx 0, and smaller ones go negative. The clamp comes before
    // placing, since the offsets are worked out from the final size.
    g.W = std::clamp(g.W, 1, kMaxW);
    g.H = std::clamp(g.H, 1, kMaxH);
    if (bbx > roundedInt(bby * 4 / 3.0)) {
        g.ox = (cw - g.W) / 2;
        g.oy = 1;
    } else {
        g.ox = 1;
        g.oy = (ch - g.H + 2) / 2 + 1;
    }
    g.ox = std::max(g.ox, 0);
    g.oy = std::max(g.oy, 0);
    return g;
}

FrameGeometry centredFrameGeometry(int cw, int ch) {
    FrameGeometry g = frameGeometry(cw, ch);
    g.ox = std::max((cw - g.W) / 2, 0);
    g.oy = std::max((ch - g.H) / 2, 0);
    return g;
}

}  // namespace kv
