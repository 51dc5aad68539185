#include "render/render_thread.h"

#include "render/clock.h"

namespace kv {

Trd::Trd(State& s, FrameSink& sink, bool createSuspended)
    : S(s),
      r_(s, defaultWorkers()),
      sink_(sink),
      w_(s.mx + 1),
      h_(s.my + 1),
      suspendCount_(createSuspended ? 1 : 0) {
    r_.setStopFlag(&stopFrame_);
    th_ = std::thread([this] { execute(); });
}

Trd::~Trd() {
    terminate();
    join();
}

void Trd::suspend() {
    std::unique_lock<std::mutex> lk(m_);
    ++suspendCount_;
    stopFrame_ = true;
    cv_.notify_all();
    cv_.wait(lk, [this] { return parked_ || ended_; });
}

void Trd::resume() {
    std::lock_guard<std::mutex> lk(m_);
    if (suspendCount_ > 0) --suspendCount_;
    cv_.notify_all();
}

void Trd::terminate() {
    std::lock_guard<std::mutex> lk(m_);
    terminateRequested_ = true;
    stopFrame_ = true;
    cv_.notify_all();
}

void Trd::join() {
    if (th_.joinable()) th_.join();
}

bool Trd::terminated() const {
    std::lock_guard<std::mutex> lk(m_);
    return terminateRequested_;
}

bool Trd::suspended() const {
    std::lock_guard<std::mutex> lk(m_);
    return suspendCount_ > 0;
}

bool Trd::waitEnded(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lk(m_);
    return cv_.wait_for(lk, limit, [this] { return ended_; });
}

double Trd::gtl() const { return cpu_rdtsc() / S.CPU_Hz * 1000; }

bool Trd::waitUntil(const std::function<bool()>& done) {
    // A wait for the UI side (the display, mostly) outlasts the helpers'
    // watch for the next frame step: they may as well sleep at once.
    r_.restHelpers();
    std::unique_lock<std::mutex> lk(m_);
    cv_.wait(lk, [&] { return done() || suspendCount_ > 0 || terminateRequested_; });
    return done();
}

void Trd::signal(const std::function<void()>& change) {
    std::lock_guard<std::mutex> lk(m_);
    change();
    cv_.notify_all();
}

bool Trd::park() {
    std::unique_lock<std::mutex> lk(m_);
    if (suspendCount_ > 0 && !terminateRequested_) {
        parked_ = true;
        cv_.notify_all();
        cv_.wait(lk, [this] { return suspendCount_ == 0 || terminateRequested_; });
        parked_ = false;
    }
    if (terminateRequested_) {
        ended_ = true;
        cv_.notify_all();
        return false;
    }
    stopFrame_ = false;  // running again: the next frame is drawn whole
    return true;
}

void Trd::execute() {
    if (!park()) return;
    const int32_t sz = w_ * h_;
    S.br = 0;
    r_.clrzbuff(sz);
    S.itim = monotonicDays();
    double clk0 = gtl();
    for (;;) {
        // A frame abandoned on a hold or end request, or withdrawn from
        // the display before it was shown, neither turns the scene nor
        // counts; after a hold the loop draws it again from the start, and
        // its time goes to the next frame shown.
        // The next frame's time starts after the turn: the time spent
        // turning is left out of it.
        // The frame is shown from the frame buffer itself: the sink is done
        // with it when present() returns, before the next frame is drawn.
        if (r_.drawFrame(sz) && sink_.present(*this, S.q.data(), w_, h_)) {
            const double clk = gtl();
            r_.autoRotate(clk - clk0);
            clk0 = gtl();
            S.br = S.br + 1;
        }
        if (!park()) return;
    }
}

}  // namespace kv
