#include "shell/headless/headless_host.h"

#include "render/move_world.h"

namespace kv {

bool HeadlessHost::checked(MenuOption o) {
    switch (o) {
        case MenuOption::Fsaa: return s_.fsaaChecked;
        case MenuOption::Pcor: return s_.pcOn == 1;
        case MenuOption::Light: return s_.mpLight == 1;
        case MenuOption::Zbuf: return s_.zBufferOn;
    }
    return false;
}

void HeadlessHost::click(MenuOption o) {
    switch (o) {
        case MenuOption::Fsaa: s_.fsaaChecked = !s_.fsaaChecked; break;
        case MenuOption::Pcor: s_.pcOn = s_.pcOn == 1 ? 0 : 1; break;
        case MenuOption::Light: s_.mpLight = s_.mpLight == 1 ? 0 : 1; break;
        case MenuOption::Zbuf: s_.zBufferOn = !s_.zBufferOn; break;
    }
}

// Texture files load once picture support is built in; until then the
// slot keeps what it held.
void HeadlessHost::loadtexture(texture&, const std::string&) {}

void HeadlessHost::moveWorld(double X, double Y, double Z) { MoveWorld(s_, nullptr, X, Y, Z); }

}  // namespace kv
