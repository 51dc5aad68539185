// Compiled only by the include roots' test, against raster's include root:
// the raster library's own header is found, while the renderer's, a layer
// above it, is not, so this file stops the compiler at the second include.
#include "raster/fills.h"
#include "render/renderer.h"
