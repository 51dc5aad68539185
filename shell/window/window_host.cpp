#include "shell/window/window_host.h"

#include <QAction>

#include "images/texture_loader.h"
#include "render/option_switches.h"
#include "scene/scene_reader.h"
#include "shell/window/loading_window.h"
#include "shell/window/main_window.h"
#include "shell/window/option_commands.h"

namespace kv {

bool WindowHost::checked(MenuOption o) { return optionOn(w_.state(), o); }

void WindowHost::click(MenuOption o) { w_.options().action(o)->trigger(); }

// The texture loader shows the window and hides it again, also when the
// load ends with an error.
void WindowHost::loadtexture(texture& slot, const std::string& fn) {
    kv::loadtexture(slot, fn, w_.forms().Form2);
}

void WindowHost::writ(const std::string& text) { w_.writ(text); }

void WindowHost::message(const std::string& text) { w_.tell(QString::fromStdString(text)); }

}  // namespace kv
