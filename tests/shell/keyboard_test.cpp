#include "shell/keyboard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "render/state.h"
#include "shell/window/key_codes.h"

namespace kv {
namespace {

// Records what the keys asked for; moves are kept as "x y z".
struct Recorder : KeyActions {
    std::vector<std::string> calls;
    void freezeSwitch() override { calls.push_back("freeze"); }
    void inclines() override { calls.push_back("lines"); }
    void moveWorld(double x, double y, double z) override {
        calls.push_back(std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z));
    }
};

std::string move(double x, double y, double z) {
    return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z);
}

TEST(KeyTable, KeysCallTheirActions) {
    const struct {
        int key;
        std::vector<std::string> calls;
    } cases[] = {
        {vk::Space, {"freeze"}},
        {'L', {"lines"}},
        {vk::Left, {move(2, 0, 0)}},
        {vk::Right, {move(-2, 0, 0)}},
        {vk::Down, {move(0, 0, 2)}},
        {vk::Add, {move(0, -2, 0)}},
        {vk::Subtract, {move(0, 2, 0)}},
        {vk::Up, {move(0, 0, -2)}},  // zlimit 3 allows it
        {'B', {}},
        {0, {}},
    };
    for (const auto& c : cases) {
        auto s = std::make_unique<State>();
        s->kbConst = 2;
        s->zlimit = 3;
        Recorder r;
        actOnKey(*s, c.key, r);
        EXPECT_EQ(r.calls, c.calls) << "key " << c.key;
    }
}

TEST(KeyTable, CursorUpSpendsZlimitAndDownRefillsIt) {
    auto s = std::make_unique<State>();
    Recorder r;
    actOnKey(*s, vk::Up, r);  // zlimit 0 after start-up: no move
    EXPECT_TRUE(r.calls.empty());
    actOnKey(*s, vk::Down, r);
    actOnKey(*s, vk::Down, r);
    EXPECT_EQ(s->zlimit, 2.0);
    actOnKey(*s, vk::Up, r);
    EXPECT_EQ(s->zlimit, 1.0);
    actOnKey(*s, vk::Up, r);  // 1 < 1 is false
    EXPECT_EQ(s->zlimit, 1.0);
    EXPECT_EQ(r.calls.size(), 3u);

    s->zlimit = 3;
    r.calls.clear();
    for (int i = 0; i < 4; ++i) actOnKey(*s, vk::Up, r);
    EXPECT_EQ(r.calls.size(), 2u);
}

TEST(KeyTable, SpeedsDirectionsAndSwitches) {
    auto s = std::make_unique<State>();
    Recorder r;
    for (int k : {'A', 'Q'}) actOnKey(*s, k, r);
    EXPECT_NEAR(s->zc, 2.0, 1e-15);
    for (int k : {'E', 'E', 'D'}) actOnKey(*s, k, r);
    EXPECT_NEAR(s->yc, 2.4, 1e-15);
    for (int k : {'W', 'S', 'S'}) actOnKey(*s, k, r);
    EXPECT_NEAR(s->xc, 2.0 / 1.2, 1e-15);

    actOnKey(*s, 'Z', r);  // z-x turn off
    EXPECT_DOUBLE_EQ(s->zsign, -0.000001);
    actOnKey(*s, 'R', r);  // reversed while off
    actOnKey(*s, 'Z', r);  // on again, turning the other way
    EXPECT_NEAR(s->zsign, 1.0, 1e-12);
    actOnKey(*s, 'R', r);
    actOnKey(*s, 'Z', r);
    actOnKey(*s, 'Z', r);
    EXPECT_NEAR(s->zsign, -1.0, 1e-12);

    actOnKey(*s, 'X', r);  // x-y turn on from its start-up -0.000001
    EXPECT_NEAR(s->xsign, -1.0, 1e-12);
    actOnKey(*s, 'T', r);
    EXPECT_NEAR(s->xsign, 1.0, 1e-12);
    actOnKey(*s, 'C', r);
    EXPECT_NEAR(s->ysign, -1.0, 1e-12);
    actOnKey(*s, 'Y', r);
    EXPECT_NEAR(s->ysign, 1.0, 1e-12);

    actOnKey(*s, vk::OpenBracket, r);
    actOnKey(*s, vk::OpenBracket, r);
    EXPECT_NEAR(s->kbConst, 0.5, 1e-15);
    actOnKey(*s, vk::CloseBracket, r);
    EXPECT_NEAR(s->kbConst, std::sqrt(0.5), 1e-15);
    EXPECT_TRUE(r.calls.empty());
}

// Keys closer together than 1 / kbSens seconds are dropped and do not
// restart the interval; any key that passes restarts it.
TEST(KeyRateGate, DropsKeysWithinAFifthOfASecond) {
    auto s = std::make_unique<State>();
    double now = 1.0;  // days
    const DayClock clock = [&] { return now; };
    KeyGate gate;
    gate.kbLasttime = now;
    const double second = 1.0 / 86400;
    Recorder r;
    const struct {
        double at;  // seconds after the start
        int key;
        bool acts;
    } presses[] = {
        {0.1, 'L', false},                      // too soon after start-up
        {0.25, 'L', true}, {0.35, 'L', false},  // 0.1 s after the last that passed
        {0.5, 0, true},                         // a key without effect restarts the interval
        {0.6, 'L', false}, {0.75, 'L', true},
    };
    size_t acted = 0;
    for (const auto& p : presses) {
        now = 1.0 + p.at * second;
        proceedkbd(*s, gate, p.key, r, clock);
        if (p.acts && p.key == 'L') ++acted;
        EXPECT_EQ(r.calls.size(), acted) << "at " << p.at;
        EXPECT_EQ(gate.kbLasttime == now, p.acts) << "at " << p.at;
    }
}

TEST(KeyCodes, QtKeysMapToTheirVirtualKeys) {
    const struct {
        int qtKey;
        Qt::KeyboardModifiers mods;
        quint32 scan;
        int code;
    } cases[] = {
        {Qt::Key_Space, {}, 65, vk::Space},
        {Qt::Key_Left, {}, 113, vk::Left},
        {Qt::Key_Up, {}, 111, vk::Up},
        {Qt::Key_Right, {}, 114, vk::Right},
        {Qt::Key_Down, {}, 116, vk::Down},
        {Qt::Key_Q, Qt::ShiftModifier, 24, 'Q'},  // Shift+Q acts as Q
        {Qt::Key_Z, {}, 52, 'Z'},
        {Qt::Key_Plus, Qt::KeypadModifier, 86, vk::Add},
        {Qt::Key_Minus, Qt::KeypadModifier, 82, vk::Subtract},
        {Qt::Key_Plus, Qt::ShiftModifier, 21, 0},  // the main keyboard's +
        {Qt::Key_Minus, {}, 20, 0},
        {Qt::Key_BracketLeft, {}, 34, vk::OpenBracket},
        {Qt::Key_BracketRight, {}, 35, vk::CloseBracket},
        {Qt::Key_Udiaeresis, {}, 34, vk::OpenBracket},  // the same key on another layout
        {Qt::Key_Plus, {}, 35, vk::CloseBracket},
        {Qt::Key_BracketLeft, {}, 0, vk::OpenBracket},  // no scan codes on this platform
        {Qt::Key_BracketLeft, {}, 16, 0},               // a bracket elsewhere on the keyboard
        {Qt::Key_Percent, Qt::ShiftModifier, 14, 0},    // '%' is 37, not cursor left
        {Qt::Key_Shift, {}, 50, 0},
        {Qt::Key_F5, {}, 71, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(virtualKey(c.qtKey, c.mods, c.scan), c.code)
            << "Qt key " << c.qtKey << " scan " << c.scan;
}

}  // namespace
}  // namespace kv
