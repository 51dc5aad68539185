#include <algorithm>

#include "render/renderer.h"

namespace kv {

void Renderer::drawFrame(uint32_t* e, int32_t sz) {
    ProceedBackGround(sz);
    if (S.zBufferOn) clrzbuff(sz);
    showall();
    if (S.fsaaChecked) FsAntiAliase();
    makeMove(e, sz);
}

void Renderer::autoRotate(double dt) {
    const double rx = S.xsign * dt * S.xc * 0.00025;
    const double ry = S.ysign * dt * S.yc * 0.00025;
    const double rz = S.zsign * dt * S.zc * 0.00025;
    Rotate(rx, ry, rz);
}

void Renderer::clrzbuff(int32_t size) {
    if (size <= 0) return;
    const auto n = std::min<size_t>(static_cast<size_t>(size), S.ZB.size());
    std::fill_n(S.ZB.begin(), n, 2147483648.0f);
}

void Renderer::makeMove(uint32_t* e, int32_t sz) const {
    const int32_t mv = S.mv;
    for (int32_t i = 0; i <= S.my; ++i) {
        const int64_t dst = static_cast<int64_t>(sz) - static_cast<int64_t>(i + 1) * mv;
        if (dst < 0) break;  // a frame image smaller than the frame
        std::copy_n(S.q.begin() + static_cast<ptrdiff_t>(i) * mv, mv, e + dst);
    }
}

}  // namespace kv
