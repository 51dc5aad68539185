#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "render/state.h"

namespace kv {

// A command line the program cannot use; the text is one line for the user.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& what, bool onlyForeignOptions = false)
        : std::runtime_error(what), onlyForeignOptions_(onlyForeignOptions) {}
    // The one fault is options of a single dash that the program does not
    // know: they may be the window system's own, which it takes from the
    // command line before the window's command line is read.
    bool onlyForeignOptions() const { return onlyForeignOptions_; }

private:
    bool onlyForeignOptions_;
};

// The whole command line, headless commands and the window alike.
struct CliOptions {
    // Window: the viewer window, with the scene (if any) open.
    enum class Command { Window, Help, Version, Render, Bench, Convert } command = Command::Window;
    std::string
        scene;  // the scene (or model) of --render, --bench or the window; --convert's model
    bool play = false;   // the window draws at once, without waiting for SPACE
    bool vsync = true;   // the window draws one frame per display refresh
    bool watch = false;  // the window reads the scene again when it changes on disk
    std::string out;
    std::string outPattern;  // --render: every frame, named by a FramePattern
    int width = 640;
    int frames = 1;
    bool framesGiven = false;
    double dt = 20;
    // The options unnamed start as the viewer's state does.
    double quality = optionStart::kQuality;
    bool light = optionStart::kLight;
    bool noPcor = !optionStart::kPcor;
    bool zbuf = optionStart::kZbuf;
    bool fsaa = optionStart::kFsaa;
    int32_t mode = optionStart::kLineMode;
    int32_t bgMethod = kBlackBackground;
    uint32_t bgSolid = 0;
    uint32_t bgGrad1 = 0, bgGrad2 = 0;
    std::string bgPicture;
    int32_t bgPlacement = kCentred;
    int polygons = 10000;  // --convert: the most polygons its scene holds
};

// Parses the arguments after the program name, as the system gave them
// (file names are kept byte for byte); throws UsageError.
CliOptions parseCli(const std::vector<std::string>& args);

// The start-up state the options select, before the scene loads; loads the
// background picture, and throws UsageError when it does not load.
void applyCli(const CliOptions& o, State& s);

// The usage text of --help.
std::string cliUsage();

}  // namespace kv
