#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "images/image_loader.h"
#include "render/clock.h"
#include "render/move_world.h"
#include "render/render_control.h"
#include "test_support.h"
#include "tests/image_files.h"

namespace kv {
namespace {

using namespace std::chrono_literals;

// Counts presented frames and notices when two threads present at once.
class CountingSink : public FrameSink {
public:
    bool present(PresentingThread&, const uint32_t*, int, int) override {
        if (inside_.fetch_add(1) != 0) overlap_ = true;
        std::this_thread::sleep_for(50us);
        inside_.fetch_sub(1);
        frames_.fetch_add(1);
        return true;
    }
    long frames() const { return frames_.load(); }
    bool overlapped() const { return overlap_.load(); }

    // Waits until at least n frames have been presented (or 10 s passed).
    bool waitFrames(long n) const {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (frames() < n && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(1ms);
        return frames() >= n;
    }

private:
    std::atomic<int> inside_{0};
    std::atomic<bool> overlap_{false};
    std::atomic<long> frames_{0};
};

double cpuHz() {
    static const double hz = measureCpuHz();
    return hz;
}

struct RenderThread : ::testing::Test {
    std::unique_ptr<State> s = test::makeState(160);
    CountingSink sink;
    void SetUp() override {
        s->CPU_Hz = cpuHz();
        test::oneSquare(*s);
    }
};

TEST_F(RenderThread, CreatedSuspendedDrawsNothingUntilResumed) {
    s->br = 77;
    Trd th(*s, sink, true);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(sink.frames(), 0);
    EXPECT_EQ(s->br, 77);  // not even the start steps ran
    th.resume();
    EXPECT_TRUE(sink.waitFrames(3));
    th.terminate();
    th.join();
    EXPECT_GE(s->br, 3);
}

TEST_F(RenderThread, SuspendParksAtTheTopOfTheLoop) {
    Trd th(*s, sink, false);
    ASSERT_TRUE(sink.waitFrames(2));
    th.suspend();
    EXPECT_FALSE(s->rott);  // parked where no vertex is being read
    const long frozen = sink.frames();
    const int32_t br = s->br;
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(sink.frames(), frozen);
    EXPECT_EQ(s->br, br);
    th.resume();
    EXPECT_TRUE(sink.waitFrames(frozen + 2));
}

TEST_F(RenderThread, SpaceTwiceUnfreezesThenFreezes) {
    RenderControl rc(*s, sink);
    rc.create();
    ASSERT_TRUE(s->ssp);
    rc.toggleFreeze();
    EXPECT_FALSE(s->ssp);
    ASSERT_TRUE(sink.waitFrames(2));
    rc.toggleFreeze();
    EXPECT_TRUE(s->ssp);
    const long frozen = sink.frames();
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(sink.frames(), frozen);
    EXPECT_TRUE(rc.Th()->suspended());
}

TEST_F(RenderThread, CancelledOpenLeavesTheRendererFrozenForOneSpace) {
    for (bool running : {false, true}) {
        RenderControl rc(*s, sink);
        s->ssp = true;
        rc.create();
        if (running) rc.toggleFreeze();
        rc.beginOpen();
        rc.chooseOpen(false);
        EXPECT_TRUE(s->ssp);
        EXPECT_TRUE(rc.Th()->suspended());
        const long before = sink.frames();
        rc.toggleFreeze();
        EXPECT_TRUE(sink.waitFrames(before + 2)) << "running before: " << running;
    }
}

TEST_F(RenderThread, MoveWorldKeepsTheFreezeStateAndMovesTheScene) {
    RenderControl rc(*s, sink);
    rc.create();  // frozen
    MoveWorld(*s, rc.Th(), 0, 0, 5);
    EXPECT_TRUE(rc.Th()->suspended());
    EXPECT_DOUBLE_EQ(s->cz, 15);
    EXPECT_DOUBLE_EQ(s->a[1][1].z, 15);

    rc.toggleFreeze();  // running
    ASSERT_TRUE(sink.waitFrames(2));
    const double cx = s->cx;
    MoveWorld(*s, rc.Th(), 1, 0, 0);
    EXPECT_FALSE(rc.Th()->suspended());
    EXPECT_DOUBLE_EQ(s->cx, cx + 1);
    const long after = sink.frames();
    EXPECT_TRUE(sink.waitFrames(after + 2));
}

// The mouse's turn: the auto-rotation's arithmetic, bit for bit, on a held
// thread; a frozen renderer stays frozen, a running one runs on.
TEST_F(RenderThread, TurnWorldTurnsAsTheAutoRotationAndKeepsTheFreezeState) {
    auto expected = test::makeState(160);
    test::oneSquare(*expected);
    Renderer(*expected).Rotate(0, 0.3, -0.7);
    RenderControl rc(*s, sink);
    rc.create();  // frozen
    TurnWorld(*s, rc.Th(), 0, 0.3, -0.7);
    EXPECT_TRUE(rc.Th()->suspended());
    for (int j = 1; j <= 4; ++j) {
        EXPECT_EQ(s->a[1][j].x, expected->a[1][j].x) << j;
        EXPECT_EQ(s->a[1][j].y, expected->a[1][j].y) << j;
        EXPECT_EQ(s->a[1][j].z, expected->a[1][j].z) << j;
    }
    EXPECT_EQ(s->cz, expected->cz);

    rc.toggleFreeze();  // running
    ASSERT_TRUE(sink.waitFrames(2));
    TurnWorld(*s, rc.Th(), 0, 0.1, 0.1);
    EXPECT_FALSE(rc.Th()->suspended());
    const long after = sink.frames();
    EXPECT_TRUE(sink.waitFrames(after + 2));
}

TEST_F(RenderThread, ReplacingARunningThreadNeverDrawsTwice) {
    RenderControl rc(*s, sink);
    s->ssp = false;
    rc.create();
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(sink.waitFrames(sink.frames() + 1));
        rc.relayout(i % 2 ? 160 : 200);
    }
    EXPECT_FALSE(sink.overlapped());
    EXPECT_EQ(s->mx, 159);  // the last layout was 160 wide
    EXPECT_EQ(s->my, 119);
}

TEST_F(RenderThread, TerminateWakesAParkedThreadWithoutAnotherFrame) {
    auto th = std::make_unique<Trd>(*s, sink, false);
    ASSERT_TRUE(sink.waitFrames(1));
    th->suspend();
    const long frames = sink.frames();
    th->terminate();
    th->join();
    EXPECT_EQ(sink.frames(), frames);
}

// A sink that waits for the UI side like a window would, and never gets it:
// a suspend or terminate request must still get through.
class StuckSink : public FrameSink {
public:
    bool present(PresentingThread& t, const uint32_t*, int, int) override {
        entered = true;
        return t.waitUntil([] { return false; });
    }
    std::atomic<bool> entered{false};
};

TEST_F(RenderThread, RequestsWakeAThreadWaitingForPresentation) {
    StuckSink stuck;
    Trd th(*s, stuck, false);
    const auto bound = std::chrono::steady_clock::now() + 10s;
    while (!stuck.entered && std::chrono::steady_clock::now() < bound)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(stuck.entered) << "no frame reached the sink";
    th.suspend();  // returns: the wait ended and the thread parked
    EXPECT_TRUE(th.suspended());
    EXPECT_FALSE(s->rott);
    th.terminate();
    th.join();
    EXPECT_TRUE(th.terminated());
}

TEST_F(RenderThread, FrameLoopTurnsByElapsedTime) {
    // 20 ms at the start-up rates turn the scene by -0.01 radian about y.
    Renderer r(*s);
    s->a[1][2] = {11, 0, 10};  // a corner right of the pivot (0, 0, 10)
    s->cx = 0;
    s->cy = 0;
    r.autoRotate(20);
    EXPECT_NEAR(s->a[1][2].x, 11 * std::cos(-0.01), 1e-9);
    EXPECT_NEAR(s->a[1][2].z, 10 + 11 * std::sin(-0.01), 1e-9);
    // 0.1 ms is below the turning threshold: nothing moves, nothing carried.
    const coord3d before = s->a[1][2];
    r.autoRotate(0.1);
    EXPECT_EQ(s->a[1][2].x, before.x);
    EXPECT_EQ(s->a[1][2].z, before.z);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// 200 polygons whose corners all lie on one screen row, far out to both
// sides: on a 640 x 480 frame at High quality the sweep walks hundreds of
// millions of samples for each: a frame takes far longer than a test
// waits, on any machine.
void slowScene(State& s) {
    layoutFrame(s, 640);
    s.p = 200;
    s.u = 1;
    s.eQuality = 3.0;
    for (int32_t i = 1; i <= s.p; ++i) {
        s.c[i] = 1;
        s.a[i][1] = {-80, 0, 1};
        s.a[i][2] = {80, 0, 1};
        s.a[i][3] = {80, 0, 1};
        s.a[i][4] = {-80, 0, 1};
    }
    s.cz = 1;
}

double secondsFor(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Holding or ending the render thread never waits for a long frame: the
// frame is abandoned, never shown, and drawn again from the start after
// the hold. The bound only catches a thread that finishes its frame first
// (many seconds in an optimised build, far more with sanitizers).
// Waits until the thread has started its frame loop, holds it after
// `running` more (to be well into the frame), calls held(), lets it run as
// long again and ends it: the hold and the end each return within a second.
void holdThenEnd(Trd& th, const State& s, std::chrono::milliseconds running,
                 const std::function<void()>& held) {
    const auto bound = std::chrono::steady_clock::now() + 10s;
    while (s.itim == 0.0 && std::chrono::steady_clock::now() < bound)
        std::this_thread::sleep_for(1ms);
    ASSERT_NE(s.itim, 0.0) << "the thread never started";
    std::this_thread::sleep_for(running);
    EXPECT_LT(secondsFor([&] { th.suspend(); }), 1.0);
    held();
    th.resume();
    std::this_thread::sleep_for(running);
    EXPECT_LT(secondsFor([&] {
                  th.terminate();
                  th.join();
              }),
              1.0);
}

TEST_F(RenderThread, HoldAndEndAbandonALongFrame) {
    slowScene(*s);
    Trd th(*s, sink, false);
    // Well into the first frame.
    holdThenEnd(th, *s, 200ms,
                [&] { EXPECT_EQ(sink.frames(), 0) << "an abandoned frame was shown"; });
    EXPECT_EQ(sink.frames(), 0);
}

// Without a stop request the same kind of frame is drawn whole: the
// abandoning costs nothing to frames that are let finish.
TEST_F(RenderThread, FramesWithoutAStopRequestAreDrawnWhole) {
    const auto image = [](State& st, bool raise) {
        std::atomic<bool> stop{raise};
        Renderer r(st);
        r.setStopFlag(&stop);
        const bool finished = r.drawFrame(static_cast<int32_t>(st.q.size()));
        return std::make_pair(finished, st.q);
    };
    const auto [done, whole] = image(*s, false);
    EXPECT_TRUE(done);
    Renderer plain(*s);
    EXPECT_TRUE(plain.drawFrame(static_cast<int32_t>(s->q.size())));
    EXPECT_EQ(s->q, whole);
    EXPECT_FALSE(image(*s, true).first);
}

// A stretched background whose picture claims 33,554,432 x 2 pixels: its
// resample on the render thread holds up neither a hold nor an end (a
// layout or an open), which stop it part-way. The bound only catches a
// thread that finishes the resample first.
TEST_F(RenderThread, HoldAndEndStopAStretchedResample) {
    TRawImage huge;
    ASSERT_TRUE(loadBMPJPEG(huge, test::writeFile("rt_claimed_huge.bmp", test::claimedHugeRle()),
                            false, silentReporter()));
    layoutFrame(*s, 640);
    s->opMethod = 3;
    s->opDType = 2;
    s->opBakpic.set(huge);
    Trd th(*s, sink, false);
    holdThenEnd(th, *s, 20ms, [] {});
}

}  // namespace
}  // namespace kv
