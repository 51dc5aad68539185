#pragma once
#include "render/shared.h"

namespace kv {

// How the scene is seen and moved: the projection scale (-1 before the
// first layout), the auto-rotation's direction factors (xsign, ysign,
// zsign; a tiny one switches its turn off) and speeds (xc, yc, zc), and the
// keyboard's limits: how much nearer the scene may come (zlimit) and the
// step of a move (kbConst).
struct MotionState {
    Shared<double> scale{-1.0};
    Shared<double> xsign{-0.000001}, ysign{-0.000001}, zsign{-1.0};
    Shared<double> xc{2.0}, yc{2.0}, zc{2.0};
    Shared<double> zlimit{0.0};
    Shared<double> kbConst{1.0};
};

}  // namespace kv
