#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "render/locked_image.h"
#include "render/scene_tables.h"
#include "render/shared.h"
#include "render/types.h"

namespace kv {

// The viewer's whole working state, shared by the UI side and the render
// thread. Variables the UI side may change while a frame is drawn are
// Shared<>; the scene tables are written by the UI side only while the
// render thread is parked (see render/render_thread.h). Large tables are
// allocated once, here. The scene (render/scene_tables.h) is replaced
// whole when a scene file has been read.
struct State : SceneTables {
    State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Frame. Pixel (x, y) is q[y * mv + x], row 0 at the top.
    std::vector<uint32_t> q;
    std::vector<float> ZB;
    uint16_t mx = 0, my = 0, mv = 0;
    uint16_t ox = 0, oy = 0;

    // Per-frame work areas of the render thread; k is 1-based.
    std::vector<int32_t> k;
    std::vector<double> la;
    poly oo;
    std::vector<XKType> L, R;
    int32_t tmin = 0, tmax = 0;
    int32_t _0 = 0;

    // View and motion.
    Shared<double> scale{-1.0};
    Shared<double> xsign{-0.000001}, ysign{-0.000001}, zsign{-1.0};
    Shared<double> xc{2.0}, yc{2.0}, zc{2.0};
    Shared<double> zlimit{0.0};
    Shared<double> kbConst{1.0};
    Shared<double> kbLasttime{0.0};
    Shared<double> kbSens{5.0};

    // Render options.
    Shared<bool> gt{true};
    Shared<bool> gl{false};
    Shared<int32_t> gc{1};
    Shared<bool> lFastt{false};
    Shared<int32_t> mpLight{0};
    Shared<int32_t> pcOn{1};
    Shared<bool> zBufferOn{false};
    Shared<double> eQuality{1.2};
    static constexpr uint32_t gColor = 0x00FA00;
    // Check mark of the "Full-screen Anti-aliasing" command.
    Shared<bool> fsaaChecked{false};

    // Background.
    Shared<int32_t> opMethod{0};
    Shared<uint32_t> opSolid{0x0000CE};
    Shared<uint32_t> opGrad1{0x6E2F05};
    Shared<uint32_t> opGrad2{0x1A8D00};
    Shared<int32_t> opDType{0};
    LockedImage opBakpic;

    // Timing and statistics.
    Shared<int32_t> br{0};
    Shared<double> itim{0.0};
    double CPU_Hz = 0.0;  // set once at start-up, before any render thread
    static constexpr double eLong = 4294967296.0;
    std::array<double, 257> LaR{};

    // Thread hand-over.
    Shared<bool> rott{false};
    Shared<bool> ssp{true};

    // Other.
    std::string fRootDir;
    std::string isDebug = "RELEASE";
    int32_t bld = 0;
};

// Frame layout on a resize: W x H with H = Round(0.75 W), at most 1024 x 768.
// The first layout sets scale to my * 0.75, later ones rescale it by the new
// my over the old. Call it only while no render thread draws.
void layoutFrame(State& s, int W);

}  // namespace kv
