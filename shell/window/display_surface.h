#pragma once
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "render/paced_hand_off.h"

class QPainter;
class QSocketNotifier;

namespace kv {

// What the display surface draws over each frame it paints: on the
// surface only, never into the frame, so screenshots and the headless
// pictures do not show it.
class SurfaceOverlay {
public:
    virtual ~SurfaceOverlay() = default;
    virtual void paint(QPainter& p, const QSize& surface) const = 0;
};

// The main window's display surface DXDraw1: shows each finished frame of
// the render thread, top row at the top.
//
// The render thread hands its frames over through a PacedHandOff and an
// event counter that wakes the UI thread, which copies the frame once into
// its own picture. The surface shows it at the next tick of the display's
// refresh (the screen's refresh rate, 60 a second where it is not known),
// and only then lets the render thread go on: one frame per refresh, each
// one shown, as a surface that presents with a wait for the vertical blank.
// Unpaced (the --no-vsync choice), the render thread goes on as soon as
// its frame is copied and a refresh shows the newest copy. No allocation
// happens per frame: the picture is reallocated only when the frame size
// changes.
class DisplaySurface : public QWidget, public FrameSink {
public:
    explicit DisplaySurface(QWidget* parent = nullptr, bool paced = true);
    ~DisplaySurface() override;

    bool present(PresentingThread& t, const uint32_t* image, int w, int h) override {
        return handOff_.present(t, image, w, h);
    }

    // UI thread: the last frame taken (null before the first one), how
    // many frames have been taken, and the refresh interval.
    const QImage& frame() const { return shown_; }
    long framesShown() const { return framesShown_; }
    bool paced() const { return handOff_.paced(); }
    qint64 refreshNanoseconds() const;

    // The overlay drawn over the frame (none: nothing is drawn, and a
    // paint costs what it did without one).
    void setOverlay(const SurfaceOverlay* overlay);
    // The overlay's look changed: it is painted at the next refresh tick,
    // with the frame that comes for that tick, if any, in the same paint.
    void overlayChanged() { scheduleRefresh(); }
    // Runs `then` once, right after the render thread has been let go with
    // the next frame (it then turns the scene and starts the next frame),
    // the moment at which holding it costs the least.
    void afterNextFrame(std::function<void()> then) { afterFrame_ = std::move(then); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void takeFrame();
    void copyFrame(const uint32_t* image, int w, int h);
    void scheduleRefresh();
    void frameLetGo();

    int wake_ = -1;  // event counter the render thread bumps
    QSocketNotifier* notifier_ = nullptr;
    PacedHandOff handOff_;

    QImage shown_;
    long framesShown_ = 0;
    QElapsedTimer clock_;  // refresh ticks fall on whole intervals of it
    QTimer refresh_;       // the next tick, while a frame waits for it
    const SurfaceOverlay* overlay_ = nullptr;
    std::function<void()> afterFrame_;
};

}  // namespace kv
