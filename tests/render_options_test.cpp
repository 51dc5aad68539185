#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "raster/lit_colour.h"
#include "render/antialias_rows.h"
#include "test_support.h"

namespace kv {
namespace {

// One small scene drawn under every combination of lighting, perspective
// correction (the sweep instead of the two-triangle fill), depth buffer
// and drawing mode, on a 320 x 240 frame. Polygon 1 is a square facing the
// eye at depth 10 (screen 123..195 by 83..155); polygon 2 lies behind it at
// depth 20 to 26 (screen x 159..200), turned about the vertical axis so
// that lighting darkens it, and overlaps its lower right part.
constexpr uint32_t kNear = 0x804020, kFar = 0x2040C0, kBack = 0x000000;
constexpr float kCleared = 2147483648.0f;
constexpr int kW = 320, kH = 240, kSz = kW * kH;

struct Options {
    int light, pc;
    bool zbuf;
    int mode;
    bool fills() const { return (mode & 1) != 0; }
    bool outlines() const { return (mode & 2) != 0; }
    bool sweep() const { return light == 1 || pc == 1; }
    auto key() const { return std::tuple(light, pc, zbuf, mode); }
};

void buildScene(State& s) {
    s.p = 2;
    s.c[1] = 1, s.c[2] = 2;
    s.b[1].fill(kNear);
    s.b[2].fill(kFar);
    const auto square = [](poly& pl, double x0, double y0, double side, double z0, double dz) {
        pl[1] = {x0, y0, z0};
        pl[2] = {x0 + side, y0, z0 + dz};
        pl[3] = {x0, y0 + side, z0};
        pl[4] = {x0 + side, y0 + side, z0 + dz};
    };
    square(s.a[1], -2, -2, 4, 10, 0);
    square(s.a[2], 0, 0, 6, 20, 6);
}

struct Frame {
    std::vector<uint32_t> q;
    std::vector<float> zb;
};

// Draws one frame of the scene in s (whose frame buffer and depth buffer
// it overwrites) under the options o.
Frame render(std::unique_ptr<State>& s, const Options& o) {
    s->opMethod = 1;
    s->opSolid = kBack;
    s->mpLight = o.light;
    s->pcOn = o.pc;
    s->zBufferOn = o.zbuf;
    s->gc = o.mode;
    s->gt = o.fills();
    s->gl = o.outlines();
    s->lFastt = (o.mode & 4) == 0;
    std::fill(s->ZB.begin(), s->ZB.end(), 7.0f);
    Renderer(*s).drawFrame(kSz);
    return {std::vector<uint32_t>(s->q.begin(), s->q.begin() + kSz),
            std::vector<float>(s->ZB.begin(), s->ZB.begin() + kSz)};
}

struct Corners {
    int32_t xy[2][8];
};

Corners projected() {
    auto s = test::makeState(kW);
    buildScene(*s);
    Renderer r(*s);
    Corners c{};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 4; ++j) r.Tr1(s->a[i + 1][j + 1], c.xy[i][2 * j], c.xy[i][2 * j + 1]);
    return c;
}

// Distance from (x, y) to the nearest outline edge 1-2, 1-3, 2-4, 3-4.
double edgeDistance(const Corners& c, int x, int y) {
    double best = 1e9;
    for (const auto& p : c.xy)
        for (auto [a, b] : {std::pair{0, 1}, {0, 2}, {1, 3}, {2, 3}}) {
            const double ax = p[2 * a], ay = p[2 * a + 1], bx = p[2 * b], by = p[2 * b + 1];
            const double dx = bx - ax, dy = by - ay;
            const double t =
                std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            best = std::min(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
        }
    return best;
}

uint32_t at(const Frame& f, int x, int y) { return f.q[y * kW + x]; }

TEST(RenderOptions, EveryCombinationDrawsWhatItsOptionsSay) {
    const Corners corners = projected();
    auto s = test::makeState(kW);
    buildScene(*s);
    const uint32_t farLit = LitColour(Renderer(*s).Calcl(s->a[2]))(kFar);
    ASSERT_NE(farLit, kFar);
    const int overlap[2] = {175, 140}, nearOnly[2] = {140, 100}, farOnly[2] = {197, 130};
    const int corner1[2] = {corners.xy[0][0], corners.xy[0][1]};

    std::map<std::tuple<int, int, bool, int>, Frame> frames;
    std::unique_ptr<State> scene = test::makeState(kW);
    buildScene(*scene);
    for (int light : {0, 1})
        for (int pc : {0, 1})
            for (bool zbuf : {false, true})
                for (int mode = 0; mode < 8; ++mode) {
                    const Options o{light, pc, zbuf, mode};
                    const Frame f = render(scene, o);
                    frames[o.key()] = f;
                    SCOPED_TRACE(::testing::Message() << "light " << light << " pc " << pc
                                                      << " zbuf " << zbuf << " mode " << mode);
                    if (o.fills()) {
                        // The nearer polygon shows where they overlap, except
                        // for the two-triangle fill in file order, which has
                        // no depth test and draws the farther one last.
                        const bool farWins = zbuf && !o.sweep();
                        const uint32_t farColour = light ? farLit : kFar;
                        EXPECT_EQ(at(f, overlap[0], overlap[1]), farWins ? farColour : kNear);
                        EXPECT_EQ(at(f, nearOnly[0], nearOnly[1]), kNear);
                        EXPECT_EQ(at(f, farOnly[0], farOnly[1]), farColour);
                    }
                    // Only the depth-tested sweep writes depths; the clear
                    // happens with the depth buffer on.
                    const float zWant = zbuf && o.fills() && o.sweep() ? 10.0f
                                        : zbuf                         ? kCleared
                                                                       : 7.0f;
                    EXPECT_EQ(f.zb[overlap[1] * kW + overlap[0]], zWant);
                    if (o.outlines()) {  // drawn after the fills
                        EXPECT_EQ(at(f, corner1[0], corner1[1]), State::gColor);
                    }
                    for (int y = 0; y < kH; ++y)
                        for (int x = 0; x < kW; ++x) {
                            const uint32_t v = at(f, x, y);
                            if (v == kBack || o.fills()) continue;
                            // Without fills only outline pixels change: green
                            // alone, near an edge, the full colour for the fast line.
                            ASSERT_EQ(v & 0xFF00FF, 0u) << x << "," << y;
                            ASSERT_LE(edgeDistance(corners, x, y), 2.0) << x << "," << y;
                            if ((mode & 4) == 0) {
                                ASSERT_EQ(v, State::gColor) << x << "," << y;
                            }
                        }
                }

    for (const auto& [key, f] : frames) {
        const auto [light, pc, zbuf, mode] = key;
        SCOPED_TRACE(::testing::Message()
                     << "light " << light << " pc " << pc << " zbuf " << zbuf << " mode " << mode);
        const Frame& plain = frames.at({light, pc, zbuf, mode & 1});
        if ((mode & 1) == 0) {
            const bool empty =
                std::all_of(f.q.begin(), f.q.end(), [](uint32_t v) { return v == kBack; });
            EXPECT_EQ(empty, (mode & 2) == 0);
        }
        // Outlines change the frame only near the polygons' edges.
        for (size_t i = 0; i < f.q.size(); ++i) {
            if (f.q[i] != plain.q[i]) {
                ASSERT_LE(edgeDistance(corners, int(i % kW), int(i / kW)), 2.0) << i;
            }
        }
        // With lighting on, the perspective-correction option makes no difference.
        if (light == 1) {
            EXPECT_EQ(f.q, frames.at({1, 1 - pc, zbuf, mode}).q);
        }
    }
}

TEST(RenderOptions, AntiAliasingFiltersTheFinishedFrameWithItsOutlines) {
    auto s = test::makeState(kW);
    buildScene(*s);
    s->gl = true;
    s->lFastt = true;
    Renderer r(*s);
    r.drawFrame(kSz);
    filterRowsScalar(s->q.data(), kW, 1, kH - 3, 2, kW - 2);  // the filter's own rows
    const std::vector<uint32_t> want(s->q.begin(), s->q.begin() + kSz);
    s->fsaaChecked = true;
    r.drawFrame(kSz);
    EXPECT_EQ(std::vector<uint32_t>(s->q.begin(), s->q.begin() + kSz), want);
}

}  // namespace
}  // namespace kv
