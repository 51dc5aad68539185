#include "shell/headless/headless_host.h"

#include "images/texture_loader.h"
#include "render/option_switches.h"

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

bool HeadlessHost::checked(MenuOption o) { return optionOn(s_, o); }

void HeadlessHost::click(MenuOption o) { setOption(s_, o, !optionOn(s_, o)); }

void HeadlessHost::loadtexture(texture& slot, const std::string& fn) {
    HostReporter rep(log_);
    kv::loadtexture(slot, fn, rep);
}

}  // namespace kv
