#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "raster/sweep_path.h"
#include "test_support.h"

namespace kv {
namespace {

// Frames drawn by several workers, each drawing its band of rows, must be
// the single worker's frames pixel for pixel: the same last write on
// overlapping polygons, the same depth steps, the same draw order, the same
// in-place filter across the band borders, the same turn.

enum class SceneKind { Relief, Overlaps, FarOff };

// Three slots of different patterns, so a texel from the wrong place shows.
void fillSlots(State& s) {
    for (int u = 0; u < 256; ++u)
        for (int v = 0; v < 256; ++v) {
            s.b[1][u][v] = static_cast<uint32_t>(u << 16 | v << 8 | ((u ^ v) & 255));
            s.b[2][u][v] = static_cast<uint32_t>((u * 7 + v * 13) & 0xFFFFFF);
            s.b[3][u][v] = (u / 16 + v / 16) % 2 ? 0xF0F0F0u : 0x0F0F0Fu;
        }
    s.u = 3;
}

void quad(State& s, int32_t i, coord3d p1, coord3d p2, coord3d p3, coord3d p4, int slot) {
    s.a[i][1] = p1;
    s.a[i][2] = p2;
    s.a[i][3] = p3;
    s.a[i][4] = p4;
    s.c[i] = slot;
}

// A relief of small tiles with equal mean depths in places (the sort's tie
// order), big polygons crossing each other and every band border, and
// polygons reaching past the frame edges or behind the eye.
void buildScene(State& s, SceneKind kind) {
    s.cx = 0, s.cy = 0, s.cz = 12;
    std::mt19937 rng(static_cast<unsigned>(kind) + 1);
    std::uniform_real_distribution<double> d(-1, 1);
    int32_t n = 0;
    if (kind == SceneKind::Relief) {
        for (int gy = 0; gy < 30; ++gy)
            for (int gx = 0; gx < 30; ++gx) {
                const double x = (gx - 15) * 0.3, y = (gy - 15) * 0.3,
                             h = 12 + 0.3 * ((gx * gy) % 3);
                quad(s, ++n, {x, y, h}, {x + 0.3, y, h}, {x, y + 0.3, h + 0.1},
                     {x + 0.3, y + 0.3, h + 0.1}, 1 + (gx + gy) % 3);
            }
    } else if (kind == SceneKind::Overlaps) {
        for (int k = 0; k < 40; ++k) {
            const double x = d(rng) * 6, y = d(rng) * 5, z = 10 + 4 * (d(rng) + 1);
            const double w = 1 + 4 * (d(rng) + 1), h = 1 + 4 * (d(rng) + 1), dz = d(rng) * 3;
            // Slot 0 at times: a slot a failed load may leave behind, whose
            // polygon keeps its outlines.
            quad(s, ++n, {x, y, z}, {x + w, y + d(rng), z + dz}, {x + d(rng), y + h, z - dz},
                 {x + w, y + h, z}, k % 9 == 4 ? 0 : 1 + k % 3);
        }
    } else {
        quad(s, ++n, {-40, -30, 5}, {40, -30, 5}, {-40, 30, 5}, {40, 30, 5}, 2);
        quad(s, ++n, {-3, -3, 2}, {3, -3, -2}, {-3, 3, 2}, {3, 3, -2},
             1);  // through the eye's plane
        quad(s, ++n, {-1, -1, 0.05}, {1, -1, 0.05}, {-1, 1, 8}, {1, 1, 8}, 3);
        quad(s, ++n, {0, -2, 9}, {0.01, -2, 9}, {0, 2, 9}, {0.01, 2, 9}, 1);  // a thin sliver
        quad(s, ++n, {2, 2, 9}, {2, 2, 9}, {2, 2, 9}, {2, 2, 9}, 2);          // a point
    }
    s.p = n;
}

struct Options {
    int light, pc;
    bool zbuf, fsaa, gt, gl, fast;
    double quality;
    int background;
};

void apply(State& s, const Options& o) {
    s.mpLight = o.light;
    s.pcOn = o.pc;
    s.zBufferOn = o.zbuf;
    s.fsaaChecked = o.fsaa;
    s.gt = o.gt;
    s.gl = o.gl;
    s.lFastt = o.fast;
    s.eQuality = o.quality;
    s.opMethod = o.background;
}

// A frame of W columns with the slots filled, drawn by a renderer of the
// given number of workers; kept for many frames, as the tests draw a few
// hundred.
struct Rig {
    std::unique_ptr<State> s;
    std::unique_ptr<Renderer> r;
    Rig(int W, int workers) : s(test::makeState(W)) {
        fillSlots(*s);
        r = std::make_unique<Renderer>(*s, workers);
    }
};

// Two frames with a turn between them, as the frame loop draws them; the
// frames of both, one after the other.
std::vector<uint32_t> frames(Rig& rig, SceneKind kind, const Options& o) {
    State& s = *rig.s;
    Renderer& r = *rig.r;
    buildScene(s, kind);
    apply(s, o);
    s.xsign = -0.000001;
    s.ysign = -0.000001;
    const int32_t sz = (s.mx + 1) * (s.my + 1);
    std::vector<uint32_t> out;
    r.clrzbuff(sz);
    r.drawFrame(sz);
    out.assign(s.q.begin(), s.q.begin() + sz);
    r.autoRotate(300);
    s.xsign = 1.0;  // the second turn in all three planes
    s.ysign = -1.0;
    r.autoRotate(200);
    r.drawFrame(sz);
    out.insert(out.end(), s.q.begin(), s.q.begin() + sz);
    return out;
}

std::vector<uint32_t> frames(SceneKind kind, int W, const Options& o, int workers) {
    Rig rig(W, workers);
    return frames(rig, kind, o);
}

int firstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return static_cast<int>(i);
    return -1;
}

// Calls check(scene, options, a description) for every scene and every
// combination of the fills, the depth test, the filter and the line modes.
template <class Check>
void forEveryCombination(Check check) {
    struct Mode {
        bool gt, gl, fast;
    } modes[] = {
        {true, false, true}, {true, true, true}, {true, true, false}, {false, true, false}};
    // The fill choices: lit sweep (the perspective option has no effect
    // then), plain sweep, two triangles.
    const struct Fill { int light, pc; } fills[] = {{1, 1}, {0, 1}, {0, 0}};
    for (SceneKind kind : {SceneKind::Relief, SceneKind::Overlaps, SceneKind::FarOff})
        for (const Fill& f : fills)
            for (int zbuf = 0; zbuf <= 1; ++zbuf)
                for (int fsaa = 0; fsaa <= 1; ++fsaa)
                    for (const Mode& m : modes) {
                        const Options o{f.light, f.pc,   zbuf == 1,        fsaa == 1, m.gt,
                                        m.gl,    m.fast, zbuf ? 1.8 : 1.2, 1 + fsaa};
                        check(kind, o,
                              "scene " + std::to_string(int(kind)) + " light " +
                                  std::to_string(f.light) + " pc " + std::to_string(f.pc) +
                                  " zbuf " + std::to_string(zbuf) + " fsaa " +
                                  std::to_string(fsaa) + " gt " + std::to_string(m.gt) + " gl " +
                                  std::to_string(m.gl) + " fast " + std::to_string(m.fast));
                    }
}

TEST(Workers, FramesEqualTheSingleWorkersUnderEveryOptionCombination) {
    const SceneKind kinds[] = {SceneKind::Relief, SceneKind::Overlaps, SceneKind::FarOff};
    // Each scene really draws: most of its first frame is not the background.
    for (SceneKind kind : kinds) {
        const Options o{0, 1, false, false, true, false, true, 1.2, 1};
        const auto drawn = frames(kind, 200, o, 1);
        const std::vector<uint32_t> solid(drawn.begin(), drawn.begin() + 200 * 150);
        EXPECT_GT(
            std::count_if(solid.begin(), solid.end(), [](uint32_t v) { return v != 0x0000CE; }),
            500)
            << int(kind);
    }
    Rig single(200, 1), split(200, 2);
    forEveryCombination([&](SceneKind kind, const Options& o, const std::string& what) {
        ASSERT_EQ(firstDifference(frames(single, kind, o), frames(split, kind, o)), -1) << what;
    });
}

// The frames of the vector path (its fills, polygon batches, sort and
// filter), drawn by two workers, must be the scalar path's single worker's.
TEST(Workers, VectorPathFramesEqualTheScalarOnesUnderEveryOptionCombination) {
    if (!sweepPathOffered(SweepPath::Avx512))
        GTEST_SKIP() << "this processor lacks AVX-512: only the scalar path runs here";
    const SweepPath was = sweepPath();
    Rig single(200, 1), split(200, 2);
    forEveryCombination([&](SceneKind kind, const Options& o, const std::string& what) {
        ASSERT_TRUE(setSweepPath(SweepPath::Scalar));
        const auto scalar = frames(single, kind, o);
        ASSERT_TRUE(setSweepPath(SweepPath::Avx512));
        ASSERT_EQ(firstDifference(scalar, frames(split, kind, o)), -1) << what;
    });
    setSweepPath(was);
}

// Bands of uneven heights, more workers than the machine has cores, more
// workers than a light frame has bands (the parts past them draw none), and
// frames with fewer rows than a band needs.
TEST(Workers, UnevenBandsAndTinyFrames) {
    const Options o{0, 1, false, true, true, true, false, 1.8, 2};
    for (int W : {203, 16, 4})
        for (int workers : {3, 5, 11}) {
            const auto one = frames(SceneKind::Overlaps, W, o, 1);
            ASSERT_EQ(firstDifference(one, frames(SceneKind::Overlaps, W, o, workers)), -1)
                << W << " wide, " << workers << " workers";
        }
}

}  // namespace
}  // namespace kv
