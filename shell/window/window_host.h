#pragma once
#include "scene/scene_host.h"

namespace kv {

class MainWindow;

// The scene reader's host in the viewer window: option lines run the menu
// commands, textures load with the "Loading Texture" window, lines go to
// the log, and messages are modal boxes.
class WindowHost : public SceneHost {
public:
    explicit WindowHost(MainWindow& w) : w_(w) {}
    bool checked(MenuOption o) override;
    void click(MenuOption o) override;
    void loadtexture(texture& slot, const std::string& fn) override;
    void writ(const std::string& text) override;
    void message(const std::string& text) override;

private:
    MainWindow& w_;
};

}  // namespace kv
