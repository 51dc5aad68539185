/*
 * Turns key presses into changes of the motion state and calls on KeyActions. proceedkbd first
 * asks passKeyGate, which drops keys that come too fast, and hands the rest to actOnKey. Letters,
 * brackets and space are handled there; every other key goes on to moveKey, which moves the scene
 * by the current step.
 */
#include "shell/keyboard.h"

#include <cmath>

#include "render/motion_state.h"

namespace kv {

namespace {

// The two factors are reciprocals (1 / 1.2 = 0.8333...), so one faster and one slower press cancel
// out, up to rounding.
constexpr double kFaster = 1.2;
constexpr double kSlower = 0.8333333333333334;

// A turn's on/off switch: a factor above 0.5 in size is switched off by
// making it tiny, a tiny one back on; its sign stays.
void switchTurn(Shared<double>& sign) {
    // A factor of -1 becomes -0.000001 and the next press makes it -1 again, so the direction
    // survives being switched off.
    const double v = sign;
    sign = std::fabs(v) > 0.5 ? v * 0.000001 : v * 1000000;
}

void scaleBy(Shared<double>& v, double f) { v = v * f; }

void moveKey(MotionState& s, int key, KeyActions& act) {
    const double step = s.kbConst;
    switch (key) {
        case vk::Left:
            act.moveWorld(step, 0, 0);
            break;
        case vk::Right:
            act.moveWorld(-step, 0, 0);
            break;
        case vk::Up:
            // zlimit is the room left for moving this way and must stay above zero. With zlimit 10
            // and step 4, two presses leave 2 and the third is refused; Down gives the room back.
            if (step < s.zlimit) {
                act.moveWorld(0, 0, -step);
                s.zlimit = s.zlimit - step;
            }
            break;
        case vk::Down:
            act.moveWorld(0, 0, step);
            s.zlimit = s.zlimit + step;
            break;
        case vk::Add:
            act.moveWorld(0, -step, 0);
            break;
        case vk::Subtract:
            act.moveWorld(0, step, 0);
            break;
    }
}

}  // namespace

bool passKeyGate(KeyGate& gate, const DayClock& now) {
    const double elapsed = now() - gate.kbLasttime;
    // The clock counts days, so the interval is converted from seconds: at 5 keys per second it is
    // 1 / 432000 day, or 0.2 s.
    if (elapsed < 1 / (gate.kbSens * 86400)) return false;
    gate.kbLasttime = now();
    return true;
}

void actOnKey(MotionState& s, int key, KeyActions& act) {
    switch (key) {
        case vk::Space:
            act.freezeSwitch();
            break;
        case 'A':
            scaleBy(s.zc, kSlower);
            break;
        case 'C':
            switchTurn(s.ysign);
            break;
        case 'D':
            scaleBy(s.yc, kSlower);
            break;
        case 'E':
            scaleBy(s.yc, kFaster);
            break;
        case 'L':
            act.inclines();
            break;
        case 'Q':
            scaleBy(s.zc, kFaster);
            break;
        case 'R':
            s.zsign = -s.zsign;
            break;
        case 'S':
            scaleBy(s.xc, kSlower);
            break;
        case 'T':
            s.xsign = -s.xsign;
            break;
        case 'W':
            scaleBy(s.xc, kFaster);
            break;
        case 'X':
            switchTurn(s.xsign);
            break;
        case 'Y':
            s.ysign = -s.ysign;
            break;
        case 'Z':
            switchTurn(s.zsign);
            break;
        case vk::OpenBracket:
            // Two presses halve the step, and two of the other bracket double it.
            s.kbConst = s.kbConst / std::sqrt(2.0);
            break;
        case vk::CloseBracket:
            s.kbConst = s.kbConst * std::sqrt(2.0);
            break;
        default:
            // moveKey has no default case, so a key unknown to both switches does nothing.
            moveKey(s, key, act);
            break;
    }
}

void proceedkbd(MotionState& s, KeyGate& gate, int key, KeyActions& act, const DayClock& now) {
    if (passKeyGate(gate, now)) actOnKey(s, key, act);
}

}  // namespace kv
