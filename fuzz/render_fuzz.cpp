// A fuzzed scene drawn at a small frame size with fuzzed start-up options:
// the first nine bytes choose the frame width, the drawing mode, lighting,
// the fill, the depth buffer, anti-aliasing, the quality, the background
// (black, solid, gradient or a small picture centred, tiled or stretched)
// and the time between two frames; the rest is the scene file.
#include <vector>

#include "fuzz/fuzz_file.h"
#include "fuzz/scene_host_fuzz.h"
#include "images/picture_writer.h"
#include "render/renderer.h"
#include "render/scene_install.h"
#include "scene/scene_reader.h"
#include "shell/headless/cli_options.h"

namespace {

std::string backgroundPicture() {
    static const std::string name = [] {
        std::vector<uint32_t> px(7 * 5);
        for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint32_t>(i * 0x071321);
        const std::string n = kv::fuzz::scratchName("-background.bmp");
        if (!kv::writeBmp24(n, px.data(), 7, 5, 7)) std::abort();
        return n;
    }();
    return name;
}

kv::CliOptions optionsFrom(const uint8_t* b) {
    static const double kQuality[] = {1.2, 1.8, 3.0};
    kv::CliOptions o;
    o.width = 4 + b[0] % 61;
    o.mode = b[1] % 8;
    o.light = b[2] & 1;
    o.noPcor = b[2] & 2;
    o.zbuf = b[2] & 4;
    o.fsaa = b[2] & 8;
    o.quality = kQuality[b[3] % 3];
    o.bgMethod = b[4] % 4;
    o.bgPlacement = (b[4] >> 2) % 3;
    o.bgSolid = uint32_t{b[5]} << 16 | uint32_t{b[6]} << 8 | b[7];
    o.bgGrad1 = o.bgSolid;
    o.bgGrad2 = ~o.bgSolid & 0xFFFFFF;
    o.bgPicture = backgroundPicture();
    o.dt = b[8];
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kOptions = 9;
    if (size < kOptions) return 0;
    static auto* s = new kv::State();
    const kv::CliOptions o = optionsFrom(data);
    kv::applyCli(o, *s);
    kv::fuzz::FuzzSceneHost host(*s);
    try {
        kv::Open3ds(*s, kv::fuzz::fuzzFile(".3ds", data + kOptions, size - kOptions), host);
    } catch (const kv::InputError&) {
        return 0;
    }
    kv::Renderer r(*s);
    const int w = s->mx + 1, h = s->my + 1;
    r.drawFrame(w * h);
    r.autoRotate(o.dt);
    r.drawFrame(w * h);
    return 0;
}
