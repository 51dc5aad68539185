#pragma once
#include <memory>

#include "render/state.h"

namespace kv::bench {

// A 100 x 100 relief of small tiles, 10000 polygons about the pivot 20
// units away, in a 1024 x 768 frame.
inline std::unique_ptr<State> reliefWall() {
    auto s = std::make_unique<State>();
    layoutFrame(*s, 1024);
    s->p = 10000;
    s->cz = 20;
    for (int32_t i = 1; i <= s->p; ++i) {
        const double x = (i % 100) * 0.06 - 3, y = (i / 100) * 0.06 - 3, z = 20 + (i % 13) * 0.05;
        s->a[i][1] = {x, y, z};
        s->a[i][2] = {x + 0.06, y, z};
        s->a[i][3] = {x, y + 0.06, z + 0.05};
        s->a[i][4] = {x + 0.06, y + 0.06, z + 0.05};
        s->c[i] = 1;
    }
    return s;
}

}  // namespace kv::bench
