#pragma once
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <mutex>

#include "render/frame_sink.h"

class QSocketNotifier;

namespace kv {

// The main window's display surface DXDraw1: shows each finished frame of
// the render thread, top row at the top.
//
// Hand-off: present() (render thread) publishes a pointer to the thread's
// frame image and wakes the UI thread through an event counter; the UI
// thread copies the image once into its own picture, tells the waiting
// thread through Trd::signal that the frame is taken, and paints it while
// the render thread draws the next one. Paints come at most at the
// screen's refresh rate (60 a second where it is not known): frames taken
// between two paints are shown by the next one only as the newest, as a
// screen shows them, and the render thread never waits for a paint. The render thread withdraws the
// pointer before it returns, also when its wait ends early on a suspend or
// terminate request, so the UI side never reads an image that is being
// redrawn. No allocation happens per frame: the picture is reallocated only
// when the frame size changes.
class DisplaySurface : public QWidget, public FrameSink {
public:
    explicit DisplaySurface(QWidget* parent = nullptr);
    ~DisplaySurface() override;

    void present(Trd& t, const uint32_t* image, int w, int h) override;

    // UI thread: the last frame shown (null before the first one), and how
    // many frames have been shown.
    const QImage& frame() const { return shown_; }
    long framesShown() const { return framesShown_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void takeFrame();
    void copyFrame(const uint32_t* image, int w, int h);
    void schedulePaint();

    int wake_ = -1;  // event counter the render thread bumps
    QSocketNotifier* notifier_ = nullptr;

    std::mutex m_;  // guards the four fields below
    const uint32_t* pending_ = nullptr;
    int pw_ = 0, ph_ = 0;
    Trd* waiting_ = nullptr;
    uint64_t posted_ = 0;

    uint64_t acknowledged_ = 0;  // written under the waiting thread's lock
    QImage shown_;
    long framesShown_ = 0;
    QElapsedTimer sincePaint_;  // started by each paint
    bool paintDue_ = false;     // a paint is asked for and has not come yet
};

}  // namespace kv
