#pragma once
#include <QElapsedTimer>
#include <QImage>
#include <QStringList>
#include <QTimer>

#include "shell/window/display_surface.h"

namespace kv {

struct State;

// The two overlays of the View menu over the display surface: the key help
// (the keys and the option states, top left) and the frame rate (frames per
// second and milliseconds per frame, top right, measured over half a
// second). Each is a picture made only when its text changes; while either
// is shown a half-second timer looks for changes, and the surface draws the
// pictures over each frame it paints. With both off the surface has no
// overlay and the timer stops, so nothing is done per frame. A third one,
// the hint of an empty viewer (kEmptyHint), sits in the middle while no
// scene is open and the key help is off; it never changes, so it needs no
// timer.
class ViewOverlays : public SurfaceOverlay {
public:
    ViewOverlays(const State& s, DisplaySurface& surface);

    void showKeyHelp(bool on);
    void showFrameRate(bool on);
    void showEmptyHint(bool on);
    bool keyHelpShown() const { return keyHelpOn_; }
    bool emptyHintShown() const { return !emptyHint_.isNull(); }
    bool frameRateShown() const { return frameRateOn_; }
    const QString& frameRateText() const { return frameRateText_; }
    // Looks at the option states now (after a key or a menu command).
    void refresh();

    void paint(QPainter& p, const QSize& surface) const override;

private:
    void sampleFrameRate();
    void setFrameRateText(const QString& text);
    void attach();

    const State& s_;
    DisplaySurface& surface_;
    bool keyHelpOn_ = false, frameRateOn_ = false;
    QStringList keyHelpText_;
    QImage keyHelp_;
    QString frameRateText_;
    QImage frameRate_;
    QImage emptyHint_;  // null when not shown
    QTimer timer_;
    QElapsedTimer sampled_;
    long framesAtSample_ = 0;
};

}  // namespace kv
