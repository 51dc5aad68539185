#include "render/move_world.h"

#include <chrono>
#include <thread>

#include "render/render_thread.h"
#include "render/scene_turn.h"

namespace kv {

namespace {

// The handshake of every edit of the scene from the UI side: wait until
// the render thread is not busy with the vertices, hold it for the edit
// only, and let it go on.
template <class Edit>
void holdFor(State& s, Trd* th, Edit edit) {
    while (s.rott) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (th) th->suspend();
    edit();
    if (th) th->resume();
}

}  // namespace

void MoveWorld(State& s, Trd* th, double X, double Y, double Z) {
    holdFor(s, th, [&] {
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
    });
}

void TurnWorld(State& s, Trd* th, double rx, double ry, double rz) {
    holdFor(s, th, [&] { turnScene(s, rx, ry, rz); });
}

}  // namespace kv
