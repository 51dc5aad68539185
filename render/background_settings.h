#pragma once
#include <cstdint>

#include "render/locked_image.h"
#include "render/shared.h"

namespace kv {

// How the frame's background is made (opMethod), and where a picture goes
// (opDType): the background dialog's choices, in its order.
enum BackgroundMethod : int32_t {
    kBlackBackground = 0,
    kSolidBackground = 1,
    kGradientBackground = 2,
    kPictureBackground = 3
};
enum PicturePlacement : int32_t { kCentred = 0, kTiled = 1, kStretched = 2 };

// The background the UI side chooses while the render thread draws: the
// method, a solid colour, the gradient's top and bottom colours (frame
// pixels 0x00RRGGBB), the picture's placement and the picture itself.
struct BackgroundSettings {
    Shared<int32_t> opMethod{kBlackBackground};
    Shared<uint32_t> opSolid{0x0000CE};
    Shared<uint32_t> opGrad1{0x6E2F05};
    Shared<uint32_t> opGrad2{0x1A8D00};
    Shared<int32_t> opDType{kCentred};
    LockedImage opBakpic;
};

}  // namespace kv
