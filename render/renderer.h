#pragma once
#include <cstddef>
#include <cstdint>

#include "render/state.h"

namespace kv {

class LoadReporter;

// The drawing half of the render thread: every frame step and scan
// converter, working on the shared State. The thread class Trd derives from
// it; tests and benchmarks use it directly to draw without a thread.
class Renderer {
public:
    explicit Renderer(State& s) : S(s) {}

    // One frame up to the copy into the frame image e of sz pixels:
    // background, depth clear, polygons, anti-aliasing, copy.
    void drawFrame(uint32_t* e, int32_t sz);
    // Where the stretched background's resample reports its progress
    // (nowhere by default); the reporter must be safe on this thread.
    void setLoadReporter(LoadReporter* rep) { rep_ = rep; }
    // The auto-rotation for a frame that took dt milliseconds.
    void autoRotate(double dt);

    // Frame steps.
    void ProceedBackGround(int32_t Sz);
    void FsAntiAliase();
    void clrzbuff(int32_t size);
    void makeMove(uint32_t* e, int32_t sz) const;
    void showall();

    // Geometry.
    static double arcsincosasm(double x, double y, double xx, double yy);
    void Rotate(double rx, double ry, double rz);
    // Projects a vertex; answers false when it has no usable 32-bit
    // projection (z = 0, not finite, or beyond the 32-bit range).
    bool Tr1(coord3d v, int32_t& rx, int32_t& ry) const;
    double md(int32_t i) const;
    double Calcl(const poly& a) const;

    // Pixel primitives.
    void vdraw(uint16_t x, uint16_t y, uint32_t col) {
        if (x <= S.mx && y <= S.my) S.q[static_cast<uint32_t>(y) * S.mv + x] = col;
    }
    uint32_t vget(int32_t x, int32_t y) const {
        if (x >= 0 && x <= S.mx && y >= 0 && y <= S.my)
            return S.q[static_cast<uint32_t>(y) * S.mv + static_cast<uint32_t>(x)];
        return 0;
    }
    float getz(uint16_t x, uint16_t y) const {
        if (x < S.mx && y < S.my) return S.ZB[static_cast<uint32_t>(y) * S.mv + x];
        return -1.0f;
    }
    static uint32_t makemask(int32_t r, int32_t g, int32_t b) {
        return (static_cast<uint32_t>(r) << 16) + (static_cast<uint32_t>(g) << 8) +
               static_cast<uint32_t>(b);
    }
    static void getmask(int32_t& r, int32_t& g, int32_t& b, uint32_t col) {
        b = static_cast<int32_t>(col & 255);
        r = static_cast<int32_t>(col >> 16);
        g = static_cast<int32_t>((col >> 8) & 255);
    }

    // Quadrilateral sweep fills, plain and lit, without and with depth test.
    void Dmt(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
             int32_t x4, int32_t y4, const texture& a);
    void Dmtl(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
              int32_t x4, int32_t y4, const texture& a, double lum);
    void DmtZ(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
              int32_t x4, int32_t y4, const texture& a);
    void DmtlZ(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
               int32_t x4, int32_t y4, const texture& a, double lum);

    // Two-triangle fill.
    void Dft2(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
              int32_t x4, int32_t y4, const texture& b);
    void Df3k(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
              const texture& b);
    void DrawEdge(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t tt);

    // Outlines in gColor.
    void Linia(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void Linefast(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void LineAA(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

protected:
    State& S;

private:
    void drawPictureBackground(size_t n);  // n: frame pixels, within q
    LoadReporter* rep_ = nullptr;
    void QS(int32_t l, int32_t r);
    void fillPolygon(int32_t i, const int32_t (&xy)[8]);
};

}  // namespace kv
