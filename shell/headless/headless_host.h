#pragma once
#include "render/state.h"
#include "scene/scene_host.h"
#include "shell/log.h"

namespace kv {

// The scene reader's host for the headless front end: menu commands switch
// the options in the state, the log goes to korvane.log, messages to the
// user are not shown (there is nobody to press SPACE).
class HeadlessHost : public SceneHost {
public:
    HeadlessHost(State& s, Log& log) : s_(s), log_(log) {}
    bool checked(MenuOption o) override;
    void click(MenuOption o) override;
    void loadtexture(texture& slot, const std::string& fn) override;
    void writ(const std::string& text) override { log_.writ(text); }
    void message(const std::string&) override {}

private:
    State& s_;
    Log& log_;
};

}  // namespace kv
