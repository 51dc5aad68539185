#pragma once
#include "render/render_options.h"
#include "scene/scene_host.h"

namespace kv {

// The four on/off options a scene's option lines, the Options menu, the
// command line and the headless host switch, read and written in one
// place: the options themselves are the one state, and the menu's check
// marks are drawn from them.
bool optionOn(const RenderOptions& r, MenuOption o);
void setOption(RenderOptions& r, MenuOption o, bool on);

// The sweep's sample density, one of the Quality menu's levels
// (quality::kLow, kMedium, kHigh), set by the menu and the command line.
void setQuality(RenderOptions& r, double density);

// The line display mode gc (0..7) and the three switches it stands for,
// set by the line cycle key and the command line.
void setLineMode(RenderOptions& r, int32_t mode);

}  // namespace kv
