#pragma once
#include <string>

#include "base/errors.h"
#include "base/texture.h"

namespace kv {

// The options a scene file's option lines switch, as the viewer's menu
// commands of the same names.
enum class MenuOption { Fsaa, Pcor, Light, Zbuf };
inline constexpr MenuOption kMenuOptions[] = {MenuOption::Fsaa, MenuOption::Pcor, MenuOption::Light,
                                              MenuOption::Zbuf};

// What the scene reader needs from the program around it: the menu
// commands, texture loading, the log and the user.
class SceneHost {
public:
    virtual ~SceneHost() = default;
    virtual bool checked(MenuOption o) = 0;
    // Runs the menu command: flips its check mark and its option.
    virtual void click(MenuOption o) = 0;
    // Fills the slot from the named file; may throw InputError.
    virtual void loadtexture(texture& slot, const std::string& fn) = 0;
    // Appends one line to the log.
    virtual void writ(const std::string& text) = 0;
    // Tells the user something and waits until it has been read.
    virtual void message(const std::string& text) = 0;
};

}  // namespace kv
