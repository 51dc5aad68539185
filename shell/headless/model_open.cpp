/*
 * Reads a scene file directly, or has a child process convert a model into a scene in a scratch
 * folder and reads that. Failures on the model path become InputErrors that name the user's model,
 * not the temporary file.
 */
#include "shell/headless/model_open.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "models/mesh_to_scene.h"
#include "models/model_files.h"

namespace kv {

namespace {

// Holds the one setting that the getter and setter below share; ownProgram is asked on first use.
std::string& program() {
    static std::string p = model::ownProgram();
    return p;
}

// A folder of its own in the temporary folder, removed with what it holds.
class ScratchFolder {
public:
    // An unset or empty TMPDIR means /tmp. mkdtemp fills in the X's in place; if it fails, path_
    // stays empty, which the caller must test and the destructor skips.
    ScratchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/korvane-model-XXXXXX";
        if (mkdtemp(name.data())) path_ = name;
    }
    ~ScratchFolder() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder twice, the first time while the other still used it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

}  // namespace

void waitToEnd(model::ConversionChild& child) {
    while (!child.wait(1000)) {
    }
}

const std::string& converterProgram() { return program(); }
void setConverterProgram(const std::string& p) { program() = p; }

SceneRead readSceneOrModel(const SceneTables& current, const std::string& path, SceneHost& host,
                           const ConversionWait& wait) {
    if (!model::isModelFile(path)) return readScene(current, path, host);
    // Declared before the child, so it is removed after the child object is gone and the scene has
    // been read.
    const ScratchFolder folder;
    if (folder.path().empty())
        throw InputError("Cannot convert the model: no temporary folder", path, 0);
    const std::string scene = folder.path() + "/model.3ds";
    model::ConversionChild child(converterProgram(), path, scene, model::kMaxPolygons);
    wait(child);
    if (!child.succeeded())
        throw InputError("Cannot convert the model: " + child.reason(), path, 0);
    const std::string note = trimmed(child.output());
    try {
        SceneRead read = readScene(current, scene, host);
        // The note is passed on only once the converted scene has read without error.
        if (!note.empty()) {
            host.writ(path + ": " + note);
            host.message(note);
        }
        return read;
    } catch (const InputError& e) {
        throw InputError(std::string("The converted model does not read: ") + e.what(), path, 0);
    }
}

}  // namespace kv
