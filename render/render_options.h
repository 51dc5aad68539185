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

// The options' start-up values, written here once: the state starts with
// them, and so does a command line that does not name them. The line mode
// 1 fills the polygons without outlines.
namespace optionStart {
inline constexpr double kQuality = quality::kLow;
inline constexpr int32_t kLineMode = lineMode::kFill;
inline constexpr bool kLight = false;
inline constexpr bool kPcor = true;
inline constexpr bool kZbuf = false;
inline constexpr bool kFsaa = false;
}  // namespace optionStart

// The drawing options the menus, keys and option lines switch while the
// render thread draws (read once per frame or per polygon): gt fills the
// polygons, gl draws their outlines in gColor, lFastt picks the fast line
// over the anti-aliased one, gc is the line display mode those three come
// from; mpLight (1 on) lights polygons, pcOn (1 on) picks the sweep fill
// over the two-triangle fill, zBufferOn the depth test, eQuality the
// sweep's sample density, fsaaChecked the full-screen anti-aliasing. They
// are set through render/option_switches.h. lFastt starts off although the
// start-up mode stands for the fast line: it is read only for outlines,
// and the start-up mode draws none until a mode change sets all three.
struct RenderOptions {
    Shared<bool> gt{(optionStart::kLineMode & lineMode::kFill) != 0};
    Shared<bool> gl{(optionStart::kLineMode & lineMode::kOutline) != 0};
    Shared<int32_t> gc{optionStart::kLineMode};
    Shared<bool> lFastt{false};
    Shared<int32_t> mpLight{optionStart::kLight ? 1 : 0};
    Shared<int32_t> pcOn{optionStart::kPcor ? 1 : 0};
    Shared<bool> zBufferOn{optionStart::kZbuf};
    Shared<double> eQuality{optionStart::kQuality};
    static constexpr uint32_t gColor = 0x00FA00;
    Shared<bool> fsaaChecked{optionStart::kFsaa};
};

}  // namespace kv
