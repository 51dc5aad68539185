#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "render/state.h"

namespace kv {

// A command line the front end cannot use; the text is one line for the user.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CliOptions {
    enum class Command { Help, Version, Render, Bench } command = Command::Help;
    std::string scene;
    std::string out;
    int width = 640;
    int frames = 1;
    bool framesGiven = false;
    double dt = 20;
    double quality = 1.2;
    bool light = false;
    bool noPcor = false;
    bool zbuf = false;
    bool fsaa = false;
    int32_t mode = 1;
    int32_t bgMethod = 0;
    uint32_t bgSolid = 0;
    uint32_t bgGrad1 = 0, bgGrad2 = 0;
    std::string bgPicture;
    int32_t bgPlacement = 0;
};

// Parses the arguments after the program name; throws UsageError.
CliOptions parseCli(const std::vector<std::string>& args);

// The start-up state the options select, before the scene loads; loads the
// background picture, and throws UsageError when it does not load.
void applyCli(const CliOptions& o, State& s);

// The usage text of --help.
std::string cliUsage();

}  // namespace kv
