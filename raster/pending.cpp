// Placeholders for the fills that are being built; each moves to its own
// file when it lands, and this file goes away.
#include "render/renderer.h"

namespace kv {

void Renderer::DmtZ(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                    const texture&) {}
void Renderer::DmtlZ(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                     const texture&, double) {}
void Renderer::Dft2(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                    const texture&) {}
void Renderer::Df3k(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, const texture&) {}
void Renderer::DrawEdge(int32_t, int32_t, int32_t, int32_t, uint8_t) {}
void Renderer::Linia(int32_t, int32_t, int32_t, int32_t) {}
void Renderer::Linefast(int32_t, int32_t, int32_t, int32_t) {}
void Renderer::LineAA(int32_t, int32_t, int32_t, int32_t) {}
void Renderer::FsAntiAliase() {}

}  // namespace kv
