#include "render/move_world.h"

#include "render/render_thread.h"
#include "render/scene_turn.h"

namespace kv {

namespace {

// The handshake of every edit of the scene from the UI side: hold the
// render thread for the edit only, and let it go on. The hold returns once
// the thread is parked between frames, where it neither reads nor turns the
// vertices (rott is clear there).
template <class Edit>
void holdFor(Trd* th, Edit edit) {
    if (th) th->suspend();
    edit();
    if (th) th->resume();
}

}  // namespace

void MoveWorld(SceneTables& s, Trd* th, double X, double Y, double Z) {
    holdFor(th, [&] {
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

void TurnWorld(SceneTables& s, Trd* th, double rx, double ry, double rz) {
    holdFor(th, [&] { turnScene(s, rx, ry, rz); });
}

}  // namespace kv
