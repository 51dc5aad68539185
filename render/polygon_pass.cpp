#include <utility>

#include "render/renderer.h"

namespace kv {

// Sorts k[l..r] by the mean depth of the polygon each entry names, largest
// (farthest) first.
void Renderer::QS(int32_t l, int32_t r) {
    int32_t i = l, j = r;
    const double x = md(S.k[(l + r) / 2]);
    do {
        while (S.la[S.k[i]] > x) ++i;
        while (x > S.la[S.k[j]]) --j;
        if (i <= j) {
            std::swap(S.k[i], S.k[j]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (l < j) QS(l, j);
    if (i < r) QS(i, r);
}

void Renderer::fillPolygon(int32_t i, const int32_t (&c)[8]) {
    const int32_t slot = S.c[i];
    // A polygon without a valid slot (left by a load that failed part-way)
    // is not filled.
    if (slot < 1 || slot > kMaxSlots) return;
    const texture& t = S.b[slot];
    if (S.mpLight == 1) {
        const double lum = Calcl(S.a[i]);
        if (S.zBufferOn)
            DmtlZ(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], t, lum);
        else
            Dmtl(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], t, lum);
    } else if (S.pcOn == 1) {
        if (S.zBufferOn)
            DmtZ(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], t);
        else
            Dmt(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], t);
    } else {
        Dft2(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], t);
    }
}

void Renderer::showall() {
    S.rott = true;
    const int32_t p = S.p;
    for (int32_t i = 1; i <= p; ++i) S.k[i] = i;
    if (!S.zBufferOn) {
        for (int32_t i = 1; i <= p; ++i) S.la[i] = md(i);
        if (p >= 1) QS(1, p);
    }
    for (int32_t n = 1; n <= p; ++n) {
        const int32_t i = S.k[n];
        S.rott = true;
        S.oo = S.a[i];
        int32_t c[8];
        bool usable = true;
        for (int j = 0; j < 4; ++j) usable &= Tr1(S.a[i][j + 1], c[2 * j], c[2 * j + 1]);
        S.rott = false;
        // A corner without a usable projection (at or beyond the eye's
        // plane, or not finite) leaves the whole polygon undrawn.
        if (!usable) continue;
        if (S.gt) fillPolygon(i, c);
        if (S.gl) {
            Linia(c[0], c[1], c[2], c[3]);
            Linia(c[0], c[1], c[4], c[5]);
            Linia(c[2], c[3], c[6], c[7]);
            Linia(c[4], c[5], c[6], c[7]);
        }
    }
    // Also without polygons the flag ends clear: the frame is presented
    // next, and a move waiting for the flag must not wait for a thread
    // that waits for the display.
    S.rott = false;
}

}  // namespace kv
