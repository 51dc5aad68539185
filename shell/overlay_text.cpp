/*
 * Formats the viewer's state as text to be drawn over the picture: the key help table and the
 * frame rate. keyHelpLines builds its table through row, which pads with spaces to form three
 * columns, while small helpers put flags and numbers into words for the last one. The state is
 * only read, so the lines show the values at the time of the call.
 */
#include "shell/overlay_text.h"

#include <cmath>

#include "render/motion_state.h"
#include "render/render_options.h"
#include "render/run_state.h"
#include "shell/fixed_text.h"

namespace kv {

namespace {

// Text longer than the width is kept whole and pushes what follows to the right.
std::string padded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string row(const std::string& key, const std::string& does, const std::string& now = "") {
    // The columns start at characters 0, 14 and 36. A key text of 14 characters or more would
    // touch the next column, so new entries must stay shorter.
    std::string line = padded(key, 14) + padded(does, 22) + now;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::string onOff(bool on) { return on ? "on" : "off"; }

// A turn's speed, whether it is on, and whether it runs the other way than
// at start-up (every turn starts with a negative sign factor).
std::string turnState(double speed, double sign) {
    // Uses the same 0.5 threshold as switchTurn in keyboard.cpp, and the two must agree. A sign of
    // 0.000001 reads as "off reversed", since the direction is kept while the turn is off.
    return fixedText(speed, 2) + " " + onOff(std::fabs(sign) > 0.5) + (sign > 0 ? " reversed" : "");
}

std::string outlineMode(int32_t gc) {
    const bool filled = (gc & lineMode::kFill) != 0, outlines = (gc & lineMode::kOutline) != 0,
               smooth = (gc & lineMode::kSmooth) != 0;
    // Smoothing applies to outlines, so the smooth bit alone gives "nothing", and together with
    // fill alone it gives just "filled".
    if (!filled && !outlines) return "nothing";
    const std::string lines = std::string(smooth ? "smooth " : "") + "outlines";
    if (filled && outlines) return "filled, " + lines;
    return filled ? "filled" : lines;
}

std::string qualityName(double q) {
    // The comparisons are exact, so a value that only comes near a named quality is shown as a
    // number.
    if (q == quality::kLow) return "low";
    if (q == quality::kMedium) return "medium";
    if (q == quality::kHigh) return "high";
    return fixedText(q, 2);
}

}  // namespace

std::vector<std::string> keyHelpLines(const MotionState& m, const RenderOptions& r,
                                      const ThreadHandover& t) {
    return {
        row("Key", "Does", "Now"),
        row("cursor, +/-", "move the scene", "step " + fixedText(m.kbConst, 2)),
        row("wheel", "nearer, farther"),
        row("[ ]", "smaller, larger step"),
        row("left drag", "turn the scene"),
        row("right, middle", "drag: move the scene"),
        row("Q/A Z R", "turn about vertical", turnState(m.zc, m.zsign)),
        row("E/D C Y", "tip", turnState(m.yc, m.ysign)),
        row("W/S X T", "turn in screen plane", turnState(m.xc, m.xsign)),
        row("", "(faster/slower, on/off, reverse)"),
        row("L", "outlines", outlineMode(r.gc)),
        row("SPACE", "freeze, run", t.ssp ? "frozen" : "running"),
        row("Ctrl+A", "anti-aliasing", onOff(r.fsaaChecked)),
        row("Ctrl+L", "lighting", onOff(r.mpLight == 1)),
        row("Ctrl+P", "persp. correction", onOff(r.pcOn == 1)),
        row("Ctrl+Z", "Z-buffer", onOff(r.zBufferOn)),
        row("Quality menu", "sampling", qualityName(r.eQuality)),
        row("Ctrl+O, drop", "open a scene"),
        row("F5, Shift+F5", "reload, on change"),
        row("PgUp, PgDown", "previous, next scene"),
        row("F11, Esc", "full screen, leave it"),
        row("H, F", "this help, frame rate"),
        row("F1, F2", "help page, About"),
    };
}

std::string frameRateText(long frames, double seconds) {
    // Guards both divisions below; written as a negated comparison, the test also catches a NaN
    // time.
    if (frames <= 0 || !(seconds > 0)) return "0.0 fps";
    // 30 frames in 0.5 seconds give "60.0 fps  16.7 ms".
    return fixedText(frames / seconds, 1) + " fps  " + fixedText(seconds * 1000 / frames, 1) +
           " ms";
}

}  // namespace kv
