#include "shell/headless/output_clash.h"

#include <optional>

#include "files/file_identity.h"
#include "shell/headless/frame_pattern.h"

namespace kv {

namespace {

// A file read for the pictures, and what it is to the user.
struct Input {
    FileIdentity id;
    std::string what;
};

// The inputs that exist; one that is not there cannot be written over.
std::vector<Input> inputsOf(const CliOptions& o, const std::vector<std::string>& textures) {
    std::vector<Input> inputs;
    const auto add = [&inputs](const std::string& name, std::string what) {
        if (const std::optional<FileIdentity> id = fileIdentity(name))
            inputs.push_back({*id, std::move(what)});
    };
    add(o.scene, "the scene being drawn");
    for (const std::string& t : textures) add(t, "the scene's texture " + t);
    if (o.bgMethod == kPictureBackground) add(o.bgPicture, "the background picture");
    return inputs;
}

// The refusal for writing `name`, when it is one of the inputs.
std::string clashOf(const std::string& name, const std::vector<Input>& inputs) {
    const std::optional<FileIdentity> id = fileIdentity(name);
    if (!id) return {};
    for (const Input& in : inputs)
        if (in.id == *id) return "korvane: cannot write " + name + ": it is " + in.what;
    return {};
}

}  // namespace

std::string outputClash(const CliOptions& o, const std::vector<std::string>& textures) {
    const std::vector<Input> inputs = inputsOf(o, textures);
    if (o.outPattern.empty()) return clashOf(o.out, inputs);
    const FramePattern pattern(o.outPattern);
    for (int f = 1; f <= o.frames; ++f) {
        std::string line = clashOf(pattern.name(f), inputs);
        if (!line.empty()) return line;
    }
    return {};
}

}  // namespace kv
