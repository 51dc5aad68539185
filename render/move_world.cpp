#include "render/move_world.h"

#include "render/render_thread.h"

namespace kv {

void MoveWorld(SceneTables& s, Trd* th, double X, double Y, double Z) {
    // The hold returns once the thread is parked between frames, where it
    // neither reads nor turns the vertices (rott is clear there).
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
