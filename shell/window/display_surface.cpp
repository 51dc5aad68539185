#include "shell/window/display_surface.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QPainter>
#include <QScreen>
#include <QSocketNotifier>
#include <stdexcept>
#include <utility>

#include "render/render_thread.h"

namespace kv {

DisplaySurface::DisplaySurface(QWidget* parent, bool paced)
    : QWidget(parent),
      handOff_(
          [this] {
              const uint64_t one = 1;
              [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
          },
          paced) {
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ < 0) throw std::runtime_error("cannot create the display surface's event counter");
    notifier_ = new QSocketNotifier(wake_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { takeFrame(); });
    refresh_.setSingleShot(true);
    refresh_.setTimerType(Qt::PreciseTimer);
    connect(&refresh_, &QTimer::timeout, this, [this] { repaint(); });
    clock_.start();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

DisplaySurface::~DisplaySurface() {
    delete notifier_;
    ::close(wake_);
}

qint64 DisplaySurface::refreshNanoseconds() const {
    const QScreen* sc = screen();
    const double hz = sc && sc->refreshRate() > 1 ? sc->refreshRate() : 60.0;
    return static_cast<qint64>(1e9 / hz);
}

void DisplaySurface::copyFrame(const uint32_t* image, int w, int h) {
    if (shown_.width() != w || shown_.height() != h) shown_ = QImage(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const uint32_t* src = image + static_cast<size_t>(y) * w;
        auto* dst = reinterpret_cast<uint32_t*>(shown_.scanLine(y));
        for (int x = 0; x < w; ++x) dst[x] = src[x] | 0xFF000000u;
    }
}

void DisplaySurface::takeFrame() {
    uint64_t count;
    [[maybe_unused]] const ssize_t n = ::read(wake_, &count, sizeof count);
    if (!handOff_.take([this](const uint32_t* image, int w, int h) { copyFrame(image, w, h); }))
        return;
    ++framesShown_;
    scheduleRefresh();
    if (!paced()) frameLetGo();  // unpaced, taking the frame let the thread go
}

void DisplaySurface::setOverlay(const SurfaceOverlay* overlay) {
    if (overlay_ == overlay) return;
    overlay_ = overlay;
    overlayChanged();
}

void DisplaySurface::frameLetGo() {
    if (afterFrame_) std::exchange(afterFrame_, nullptr)();
}

// The paint at the next refresh tick: ticks fall on whole refresh
// intervals of the surface's clock, so the rate stays the refresh rate
// however late a single timer fires.
void DisplaySurface::scheduleRefresh() {
    if (refresh_.isActive()) return;
    const qint64 interval = refreshNanoseconds();
    const qint64 untilTick = interval - clock_.nsecsElapsed() % interval;
    refresh_.start(static_cast<int>((untilTick + 999999) / 1000000));
}

// Every paint shows the newest frame taken; a paced render thread waiting
// for it goes on from here. A surface that is not on the screen (a
// minimised window) gets no paint, and its render thread waits.
void DisplaySurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (shown_.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawImage(QPoint(0, 0), shown_);
    if (overlay_) overlay_->paint(p, size());
    p.end();
    if (handOff_.shown()) frameLetGo();
}

}  // namespace kv
