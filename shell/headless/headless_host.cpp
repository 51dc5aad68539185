#include "shell/headless/headless_host.h"

#include "images/texture_loader.h"

namespace kv {

namespace {

// Texture loading without a window: messages to the standard error
// stream, log lines to korvane.log, no loading window.
class HostReporter : public StderrReporter {
public:
    explicit HostReporter(Log& log) : log_(log) {}
    void writ(const std::string& text) override { log_.writ(text); }

private:
    Log& log_;
};

}  // namespace

bool HeadlessHost::checked(MenuOption o) {
    switch (o) {
        case MenuOption::Fsaa:
            return s_.fsaaChecked;
        case MenuOption::Pcor:
            return s_.pcOn == 1;
        case MenuOption::Light:
            return s_.mpLight == 1;
        case MenuOption::Zbuf:
            return s_.zBufferOn;
    }
    return false;
}

void HeadlessHost::click(MenuOption o) {
    switch (o) {
        case MenuOption::Fsaa:
            s_.fsaaChecked = !s_.fsaaChecked;
            break;
        case MenuOption::Pcor:
            s_.pcOn = s_.pcOn == 1 ? 0 : 1;
            break;
        case MenuOption::Light:
            s_.mpLight = s_.mpLight == 1 ? 0 : 1;
            break;
        case MenuOption::Zbuf:
            s_.zBufferOn = !s_.zBufferOn;
            break;
    }
}

void HeadlessHost::loadtexture(texture& slot, const std::string& fn) {
    HostReporter rep(log_);
    kv::loadtexture(slot, fn, rep);
}

}  // namespace kv
