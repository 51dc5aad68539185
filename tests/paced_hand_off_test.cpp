// The hand-off between the render thread and a display that shows frames
// at its refresh ticks, driven by a display thread of the test's own.
#include "render/paced_hand_off.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "render/clock.h"
#include "render/render_thread.h"
#include "test_support.h"

namespace kv {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double cpuHz() {
    static const double hz = measureCpuHz();
    return hz;
}

// A display on a thread of its own: woken by the hand-off, it takes
// frames and says when they are shown. It records the frame counter br as
// each frame is taken: the render thread raises it after a frame is shown.
class TestDisplay {
public:
    TestDisplay(State& s, bool paced) : s_(s), handOff_([this] { wake(); }, paced) {}

    PacedHandOff& handOff() { return handOff_; }

    // Waits (at most two seconds) for a frame and takes it.
    bool takeNext() {
        std::unique_lock<std::mutex> lk(m_);
        const auto end = Clock::now() + 2s;
        for (;;) {
            lk.unlock();
            const bool took =
                handOff_.take([this](const uint32_t*, int, int) { taken_.push_back(s_.br); });
            lk.lock();
            if (took) return true;
            if (cv_.wait_until(lk, end) == std::cv_status::timeout) return false;
        }
    }
    // Whether a frame arrives within `limit`.
    bool frameArrives(std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        for (;;) {
            if (handOff_.take([this](const uint32_t*, int, int) { taken_.push_back(s_.br); }))
                return true;
            if (Clock::now() >= end) return false;
            std::this_thread::sleep_for(1ms);
        }
    }
    bool shown() { return handOff_.shown(); }
    const std::vector<int32_t>& taken() const { return taken_; }

private:
    void wake() {
        std::lock_guard<std::mutex> g(m_);
        cv_.notify_all();
    }

    State& s_;
    PacedHandOff handOff_;
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<int32_t> taken_;
};

// Counts the frames the render thread hands over, shown or not.
class CountingSink : public FrameSink {
public:
    explicit CountingSink(FrameSink& inner) : inner_(inner) {}
    bool present(PresentingThread& t, const uint32_t* image, int w, int h) override {
        ++presented_;
        return inner_.present(t, image, w, h);
    }
    long presented() const { return presented_; }

private:
    FrameSink& inner_;
    std::atomic<long> presented_{0};
};

struct PacedHandOffTest : ::testing::Test {
    std::unique_ptr<State> s = test::makeState(160);
    void SetUp() override {
        s->CPU_Hz = cpuHz();
        test::oneSquare(*s);
    }
    // The angle of corner 2 about the vertical axis through the pivot.
    double cornerAngle() const { return std::atan2(s->a[1][2].z - s->cz, s->a[1][2].x - s->cx); }
};

// Paced: one frame per tick, each frame taken is the next one (none
// dropped), and no frame is drawn before the one before it was shown.
TEST_F(PacedHandOffTest, OneFramePerTickNoneDroppedNoneDrawnUnseen) {
    TestDisplay display(*s, true);
    CountingSink sink(display.handOff());
    Trd th(*s, sink, false);
    const int ticks = 30;
    for (int tick = 0; tick < ticks; ++tick) {
        ASSERT_TRUE(display.takeNext()) << "no frame for tick " << tick;
        std::this_thread::sleep_for(1ms);  // the render thread could run ahead here
        EXPECT_LE(sink.presented(), tick + 1) << "a frame was drawn before the last one was shown";
        display.shown();
    }
    th.suspend();             // withdraws a frame waiting for the next tick, if any
    EXPECT_EQ(s->br, ticks);  // frames counted are frames shown
    EXPECT_LE(sink.presented(), ticks + 1);
    std::vector<int32_t> expected(ticks);
    for (int i = 0; i < ticks; ++i) expected[i] = i;
    EXPECT_EQ(display.taken(), expected);
}

// A display that never refreshes holds a paced thread at its first frame;
// unpaced, the thread goes on as soon as each frame is copied.
TEST_F(PacedHandOffTest, UnshownFrameHoldsOnlyAPacedThread) {
    for (const bool paced : {true, false}) {
        TestDisplay display(*s, paced);
        CountingSink sink(display.handOff());
        Trd th(*s, sink, false);
        ASSERT_TRUE(display.takeNext());
        if (paced) {
            EXPECT_FALSE(display.frameArrives(100ms));
            EXPECT_EQ(sink.presented(), 1);
        } else {
            for (int i = 0; i < 20; ++i) ASSERT_TRUE(display.takeNext()) << "frame " << i;
        }
        th.suspend();  // a hold still gets through the wait
        EXPECT_TRUE(th.suspended());
    }
}

// A frame withdrawn on a hold is not shown, does not count and does not
// turn the scene; after the hold the frame is drawn again and shown.
TEST_F(PacedHandOffTest, WithdrawnFrameIsDrawnAgainAfterTheHold) {
    TestDisplay display(*s, true);
    Trd th(*s, display.handOff(), false);
    ASSERT_TRUE(display.takeNext());
    const double before = cornerAngle();
    th.suspend();
    EXPECT_EQ(s->br, 0);
    EXPECT_EQ(cornerAngle(), before);
    EXPECT_FALSE(display.shown()) << "too late: the frame was withdrawn";
    th.resume();
    ASSERT_TRUE(display.takeNext());
    EXPECT_TRUE(display.shown());
    th.suspend();
    EXPECT_EQ(s->br, 1);
    EXPECT_EQ(display.taken(), (std::vector<int32_t>{0, 0}));
}

// A fast scene shown at 60 ticks a second turns at the start-up speed,
// 0.5 radian a second of the time its shown frames took: at the least from
// when the first frame was taken (its time starts before it is drawn) to
// when the last one shown was let go, at the most from the resume to the
// end of the hold. Each frame's
// time is well above the turning threshold, so no angle is lost, however
// many ticks a busy machine misses.
TEST_F(PacedHandOffTest, PacedFramesTurnAtHalfARadianPerSecond) {
    TestDisplay display(*s, true);
    Trd th(*s, display.handOff(), true);
    const double start = cornerAngle();
    std::atomic<bool> done{false};
    Clock::time_point firstTaken, lastShown;  // the refresh thread's, read after the join
    std::thread refresh([&] {
        auto tick = Clock::now();
        while (!done) {
            tick += std::chrono::nanoseconds(16666667);
            std::this_thread::sleep_until(tick);
            if (!display.frameArrives(0ms)) continue;
            const auto at = Clock::now();
            if (firstTaken == Clock::time_point()) firstTaken = at;
            if (display.shown()) lastShown = at;
        }
    });
    const auto t0 = Clock::now();
    th.resume();
    const auto end = t0 + 5s;
    while (s->br < 30 && Clock::now() < end) std::this_thread::sleep_for(1ms);
    th.suspend();
    const auto t2 = Clock::now();
    done = true;
    refresh.join();
    ASSERT_GE(s->br, 30);
    const auto secondsTo = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    const double least = secondsTo(firstTaken, lastShown);
    const double most = secondsTo(t0, t2);
    const double turned = std::fabs(std::remainder(cornerAngle() - start, 2 * M_PI));
    EXPECT_GE(turned, 0.5 * least * 0.98) << "turned " << turned << " radian";
    EXPECT_LE(turned, 0.5 * most * 1.02) << "turned " << turned << " radian";
}

}  // namespace
}  // namespace kv
