#pragma once
#include <functional>

namespace kv {

struct MotionState;

// Virtual-key codes of the keys the viewer acts on; letters are their
// upper-case character codes.
namespace vk {
constexpr int Space = 32, Left = 37, Up = 38, Right = 39, Down = 40;
constexpr int Add = 107, Subtract = 109;  // numeric keypad + and -
constexpr int OpenBracket = 219, CloseBracket = 221;
}  // namespace vk

// What a key does beyond changing the state: the freeze switch, the line
// display cycle and a move of the whole scene.
class KeyActions {
public:
    virtual ~KeyActions() = default;
    virtual void freezeSwitch() = 0;
    virtual void inclines() = 0;
    virtual void moveWorld(double x, double y, double z) = 0;
};

// The time of day in days, from a clock without a daily wrap.
using DayClock = std::function<double()>;

// The key rate gate, the window's own (UI thread only): the time of the
// last key passed (kbLasttime, in days) and the keys allowed per second
// (kbSens).
struct KeyGate {
    double kbLasttime = 0.0;
    double kbSens = 5.0;
};

// Answers false (and changes nothing) for a key that comes less than
// 1 / kbSens seconds after the last one that passed; otherwise restarts
// the interval at a fresh reading and answers true.
bool passKeyGate(KeyGate& gate, const DayClock& now);

// Acts on one key that passed the gate; unknown keys do nothing.
void actOnKey(MotionState& s, int key, KeyActions& act);

// The main window's key handler: the gate, then the key.
void proceedkbd(MotionState& s, KeyGate& gate, int key, KeyActions& act, const DayClock& now);

}  // namespace kv
