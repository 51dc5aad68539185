#pragma once
// The scene reader's host for fuzzing: the headless front end's menu
// commands and scene move, with textures filled from their names instead of
// files (texture files have fuzz targets of their own) and no log.
#include <string>

#include "shell/headless/headless_host.h"

namespace kv::fuzz {

class FuzzSceneHost : public HeadlessHost {
public:
    explicit FuzzSceneHost(State& s) : HeadlessHost(s, log_) {}
    void loadtexture(texture& slot, const std::string& fn) override {
        const uint32_t seed = static_cast<uint32_t>(std::hash<std::string>{}(fn));
        for (int u = 0; u < kTexSize; ++u)
            for (int v = 0; v < kTexSize; ++v)
                slot[u][v] = (seed ^ static_cast<uint32_t>(u * 131 + v)) & 0xFFFFFF;
    }
    void writ(const std::string&) override {}

private:
    static inline Log log_{"/dev/null"};
};

}  // namespace kv::fuzz
