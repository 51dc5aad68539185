#include "render/renderer.h"

namespace kv {

// Picture placements (centred, tiled, stretched) arrive with image support;
// until then a picture background leaves the frame as the last frame left it.
void Renderer::drawPictureBackground(int32_t) {}

}  // namespace kv
