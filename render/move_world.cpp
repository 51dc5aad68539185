#include "render/move_world.h"

#include <chrono>
#include <thread>

#include "render/render_thread.h"

namespace kv {

void MoveWorld(State& s, Trd* th, double X, double Y, double Z) {
    while (s.rott) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (th) th->suspend();
    for (int32_t i = 1; i <= s.p; ++i) {
        for (int j = 1; j <= 4; ++j) {
            s.a[i][j].x += X;
            s.a[i][j].y += Y;
            s.a[i][j].z += Z;
        }
    }
    s.cx += X;
    s.cy += Y;
    s.cz += Z;
    if (th) th->resume();
}

}  // namespace kv
