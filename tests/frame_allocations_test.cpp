/*
 * Runs the real render thread over 200 small overlapping quads under four mixes of drawing options
 * and requires that its settled frames allocate nothing. The window passed to the thread switches
 * a shared counter on and off as frames are presented, then ends the loop. The test clears the
 * counter before each run and reads it after the thread has joined.
 */
#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "render/render_thread.h"
#include "test_support.h"

namespace kv {
namespace {

// Counts the allocations of frames 3 to 12 of the real frame loop (the
// first frames may still set things up) and then ends the loop.
class CountingWindow : public FrameSink {
public:
    bool present(PresentingThread& t, const uint32_t*, int, int) override {
        ++frames_;
        // Switched on while frame 2 is presented, so counting covers the work from there up to the
        // presenting of frame 12.
        if (frames_ == 2) test::countingAllocations = true;
        if (frames_ == 12) {
            test::countingAllocations = false;
            t.terminate();
        }
        return true;
    }

private:
    int frames_ = 0;  // render thread only
};

TEST(FrameLoop, AllocatesNothingFromFrameToFrame) {
    struct Case {
        int light, pc;
        bool zbuf, fsaa, gl, fast;
        int background, placement;
    } cases[] = {
        {0, 1, false, false, false, true, 0, 0},
        {1, 1, true, true, true, false, 2, 0},
        {0, 0, false, true, true, true, 3, 2},  // a stretched picture, resampled once
        {0, 1, true, false, true, false, 3, 1},
    };
    for (const Case& c : cases) {
        auto s = test::makeState(320);
        s->CPU_Hz = 1e9;
        s->p = 200;
        for (int32_t i = 1; i <= s->p; ++i) {
            // Integer division makes rows of 20: i = 45 gives x = -2.5, y = -1.5, z = 12.3.
            const double x = (i % 20) * 0.5 - 5, y = (i / 20) * 0.5 - 2.5, z = 12 + (i % 7) * 0.1;
            s->a[i][1] = {x, y, z};
            s->a[i][2] = {x + 0.6, y, z + 0.2};
            s->a[i][3] = {x, y + 0.6, z};
            s->a[i][4] = {x + 0.6, y + 0.6, z + 0.2};
            s->c[i] = 1;
        }
        s->b[1] = *test::coordTexture();
        s->cz = 12;
        s->mpLight = c.light;
        s->pcOn = c.pc;
        s->zBufferOn = c.zbuf;
        s->fsaaChecked = c.fsaa;
        s->gl = c.gl;
        s->lFastt = c.fast;
        s->opMethod = c.background;
        s->opDType = c.placement;
        TRawImage pic;
        pic.MX = 7;
        pic.MY = 5;
        pic.P = std::shared_ptr<uint32_t[]>(new uint32_t[35]());
        s->opBakpic.set(pic);
        test::allocationsCounted = 0;
        // Declared before the thread, which holds a reference to it, so it is destroyed after the
        // thread.
        CountingWindow window;
        Trd th(*s, window, false);
        th.join();
        EXPECT_EQ(test::allocationsCounted.load(), 0) << "case with background " << c.background;
    }
}

}  // namespace
}  // namespace kv
