#pragma once
#include "shell/window/viewer_settings.h"

namespace kv {

// The settings of the real program: modal message boxes, the file dialog,
// the desktop's document opener, the processor clock and the day clock.
ViewerSettings defaultSettings();

}  // namespace kv
