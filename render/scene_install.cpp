/*
 * Loads a scene in two stages, so readScene() has returned before any table is replaced.
 */
#include "render/scene_install.h"

#include <utility>

namespace kv {

void installScene(State& s, SceneRead&& scene, SceneHost& host) {
    for (const auto& [option, on] : scene.options)
        if (host.checked(option) != on) host.click(option);
    // The cast limits the move to the scene tables; the other parts of State keep their values.
    static_cast<SceneTables&>(s) = std::move(scene.tables);
    s.rott = false;
    s.zlimit = scene.zlimit;
    s.kbConst = scene.kbConst;
}

void Open3ds(State& s, const std::string& name, SceneHost& host) {
    installScene(s, readScene(s, name, host), host);
    host.message(kPressSpace);
}

}  // namespace kv
