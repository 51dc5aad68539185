#pragma once
#include <cstdint>

#include "render/shared.h"

namespace kv {

// Sample densities of the sweep fill: the Quality menu's Low, Medium and
// High.
namespace quality {
inline constexpr double kLow = 1.2;
inline constexpr double kMedium = 1.8;
inline constexpr double kHigh = 3.0;
}  // namespace quality

// The bits of the line display mode gc (0..7): filled polygons, outlines,
// and anti-aliased instead of fast outlines.
namespace lineMode {
inline constexpr int32_t kFill = 1;
inline constexpr int32_t kOutline = 2;
inline constexpr int32_t kSmooth = 4;
}  // namespace lineMode

// The drawing options the menus, keys and option lines switch while the
// render thread draws (read once per frame or per polygon): gt fills the
// polygons, gl draws their outlines in gColor, lFastt picks the fast line
// over the anti-aliased one, gc is the line display mode those three come
// from; mpLight (1 on) lights polygons, pcOn (1 on) picks the sweep fill
// over the two-triangle fill, zBufferOn the depth test, eQuality the
// sweep's sample density, fsaaChecked the full-screen anti-aliasing.
struct RenderOptions {
    Shared<bool> gt{true};
    Shared<bool> gl{false};
    Shared<int32_t> gc{1};
    Shared<bool> lFastt{false};
    Shared<int32_t> mpLight{0};
    Shared<int32_t> pcOn{1};
    Shared<bool> zBufferOn{false};
    Shared<double> eQuality{quality::kLow};
    static constexpr uint32_t gColor = 0x00FA00;
    Shared<bool> fsaaChecked{false};

    // Sets the line display mode gc and the three switches it stands for.
    void setLineMode(int32_t mode) {
        gc = mode;
        gt = (mode & lineMode::kFill) != 0;
        gl = (mode & lineMode::kOutline) != 0;
        lFastt = (mode & lineMode::kSmooth) == 0;
    }
};

}  // namespace kv
