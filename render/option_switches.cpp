/*
 * Translates menu options and line modes into RenderOptions fields, keeping no state here, so
 * optionOn reads back what setOption stored.
 */
#include "render/option_switches.h"

namespace kv {

bool optionOn(const RenderOptions& r, MenuOption o) {
    switch (o) {
        case MenuOption::Fsaa:
            return r.fsaaChecked;
        case MenuOption::Pcor:
            // Only 1 counts as on, as in the drawing code.
            return r.pcOn == 1;
        case MenuOption::Light:
            return r.mpLight == 1;
        case MenuOption::Zbuf:
            return r.zBufferOn;
    }
    // Reached only by a value outside the four cases, which setOption ignores.
    return false;
}

void setOption(RenderOptions& r, MenuOption o, bool on) {
    switch (o) {
        case MenuOption::Fsaa:
            r.fsaaChecked = on;
            break;
        case MenuOption::Pcor:
            r.pcOn = on ? 1 : 0;
            break;
        case MenuOption::Light:
            r.mpLight = on ? 1 : 0;
            break;
        case MenuOption::Zbuf:
            r.zBufferOn = on;
            break;
    }
}

void setQuality(RenderOptions& r, double density) { r.eQuality = density; }

void setLineMode(RenderOptions& r, int32_t mode) {
    r.gc = mode;
    r.gt = (mode & lineMode::kFill) != 0;
    r.gl = (mode & lineMode::kOutline) != 0;
    // Inverted: a set smooth bit clears lFastt, so outlines go through smoothLine, not fastLine.
    r.lFastt = (mode & lineMode::kSmooth) == 0;
}

}  // namespace kv
