#include "shell/window/display_surface.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QPainter>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <stdexcept>

#include "render/render_thread.h"

namespace kv {

DisplaySurface::DisplaySurface(QWidget* parent) : QWidget(parent) {
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ < 0) throw std::runtime_error("cannot create the display surface's event counter");
    notifier_ = new QSocketNotifier(wake_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { takeFrame(); });
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

DisplaySurface::~DisplaySurface() {
    delete notifier_;
    ::close(wake_);
}

void DisplaySurface::present(Trd& t, const uint32_t* image, int w, int h) {
    uint64_t seq;
    {
        std::lock_guard<std::mutex> g(m_);
        pending_ = image;
        pw_ = w;
        ph_ = h;
        waiting_ = &t;
        seq = ++posted_;
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
    t.waitUntil([&] { return acknowledged_ >= seq; });
    std::lock_guard<std::mutex> g(m_);
    pending_ = nullptr;
    waiting_ = nullptr;
}

void DisplaySurface::copyFrame(const uint32_t* image, int w, int h) {
    if (shown_.width() != w || shown_.height() != h) shown_ = QImage(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        // The frame image is stored bottom-up.
        const uint32_t* src = image + static_cast<size_t>(h - 1 - y) * w;
        auto* dst = reinterpret_cast<uint32_t*>(shown_.scanLine(y));
        for (int x = 0; x < w; ++x) dst[x] = src[x] | 0xFF000000u;
    }
}

void DisplaySurface::takeFrame() {
    uint64_t count;
    [[maybe_unused]] const ssize_t n = ::read(wake_, &count, sizeof count);
    Trd* t = nullptr;
    uint64_t seq = 0;
    {
        std::lock_guard<std::mutex> g(m_);
        if (!pending_) return;  // withdrawn: the thread was held or ended meanwhile
        copyFrame(pending_, pw_, ph_);
        t = waiting_;
        seq = posted_;
    }
    // The frame is ours now: the render thread may go on with the next one
    // while this one is painted.
    t->signal([&] { acknowledged_ = seq; });
    ++framesShown_;
    schedulePaint();
}

// A paint now, or once a refresh interval has passed since the last one.
void DisplaySurface::schedulePaint() {
    if (paintDue_) return;
    paintDue_ = true;
    const QScreen* sc = screen();
    const double hz = sc && sc->refreshRate() > 1 ? sc->refreshRate() : 60.0;
    const auto interval = static_cast<qint64>(1000.0 / hz);
    const qint64 since = sincePaint_.isValid() ? sincePaint_.elapsed() : interval;
    if (since >= interval)
        update();
    else
        QTimer::singleShot(static_cast<int>(interval - since), Qt::PreciseTimer, this,
                           [this] { update(); });
}

void DisplaySurface::paintEvent(QPaintEvent*) {
    paintDue_ = false;
    sincePaint_.start();
    QPainter p(this);
    if (shown_.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawImage(QPoint(0, 0), shown_);
}

}  // namespace kv
