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

}  // namespace kv
