#pragma once
#include <stdexcept>
#include <string>

#include "render/types.h"

namespace kv {

// The options a scene file's option lines switch, as the viewer's menu
// commands of the same names.
enum class MenuOption { Fsaa, Pcor, Light, Zbuf };

// An input error that ends a scene load; its text is shown to the user.
// The scene reader adds where reading stopped: the file and, once the file
// is open, the line (counted from 1; 0 when there is none).
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    InputError(const std::string& text, std::string file, int line)
        : std::runtime_error(text), file_(std::move(file)), line_(line) {}

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    // "FILE, line N", "FILE" without a line, empty without a file.
    std::string where() const {
        if (file_.empty()) return {};
        return line_ > 0 ? file_ + ", line " + std::to_string(line_) : file_;
    }

private:
    std::string file_;
    int line_ = 0;
};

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
