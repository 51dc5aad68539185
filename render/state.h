#pragma once
#include "render/background_settings.h"
#include "render/frame_buffers.h"
#include "render/motion_state.h"
#include "render/render_options.h"
#include "render/run_state.h"
#include "scene/scene_tables.h"

namespace kv {

// The viewer's working state, shared by the UI side and the render thread,
// made of named parts that keep the short names the code uses (s.a, s.q,
// s.scale, s.gt, s.opMethod, s.br, s.rott...): the scene, the frame, how
// it is seen and moved, the drawing options, the background, the counters,
// the hand-over flags and the lighting profile. A function that needs one part takes that part.
// Variables the UI side may change while a frame is drawn are Shared<>;
// the scene tables and the frame layout are written by the UI side only
// while no render thread draws (see render/render_thread.h). The
// renderer's own work tables are not here: each renderer holds its
// own (the draw order, render/draw_order.h, among them).
struct State : SceneTables,
               FrameBuffers,
               MotionState,
               RenderOptions,
               BackgroundSettings,
               RunCounters,
               ThreadHandover,
               LightingTable {
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
};

// Frame layout on a resize: W x H with H = Round(0.75 W), at most 1024 x 768.
// The first layout sets scale to my * 0.75, later ones rescale it by the new
// my over the old. Call it only while no render thread draws.
void layoutFrame(State& s, int W);

}  // namespace kv
