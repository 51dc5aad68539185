#include "shell/window/view_overlays.h"

#include <QPainter>

#include "render/state.h"
#include "shell/overlay_text.h"
#include "shell/window/overlay_panel.h"

namespace kv {

namespace {

constexpr int kSampleMs = 500;
constexpr int kInset = 4;  // from the surface's edges

}  // namespace

ViewOverlays::ViewOverlays(const State& s, DisplaySurface& surface) : s_(s), surface_(surface) {
    timer_.setInterval(kSampleMs);
    QObject::connect(&timer_, &QTimer::timeout, &surface, [this] {
        if (frameRateOn_) sampleFrameRate();
        refresh();
    });
}

void ViewOverlays::showKeyHelp(bool on) {
    keyHelpOn_ = on;
    keyHelpText_.clear();
    keyHelp_ = QImage();
    refresh();
    attach();
}

void ViewOverlays::showFrameRate(bool on) {
    frameRateOn_ = on;
    frameRateText_.clear();
    frameRate_ = QImage();
    if (on) {
        framesAtSample_ = surface_.framesShown();
        sampled_.start();
        setFrameRateText(QString::fromStdString(kv::frameRateText(0, 0)));
    }
    attach();
}

void ViewOverlays::showEmptyHint(bool on) {
    if (on == emptyHintShown()) return;
    emptyHint_ = on ? overlayPanel({kEmptyHint}) : QImage();
    attach();
}

void ViewOverlays::refresh() {
    if (!keyHelpOn_) return;
    QStringList text;
    for (const std::string& l : keyHelpLines(s_, s_, s_)) text << QString::fromStdString(l);
    if (text == keyHelpText_) return;
    keyHelpText_ = text;
    keyHelp_ = overlayPanel(text);
    surface_.overlayChanged();
}

void ViewOverlays::sampleFrameRate() {
    const long frames = surface_.framesShown();
    const double seconds = sampled_.nsecsElapsed() * 1e-9;
    sampled_.start();
    setFrameRateText(QString::fromStdString(kv::frameRateText(frames - framesAtSample_, seconds)));
    framesAtSample_ = frames;
}

void ViewOverlays::setFrameRateText(const QString& text) {
    if (text == frameRateText_) return;
    frameRateText_ = text;
    frameRate_ = overlayPanel({text});
    surface_.overlayChanged();
}

// The surface draws the overlays only while one is shown; the timer runs
// while one that changes is.
void ViewOverlays::attach() {
    const bool changing = keyHelpOn_ || frameRateOn_;
    surface_.setOverlay(changing || emptyHintShown() ? this : nullptr);
    surface_.overlayChanged();  // one shown or gone: a paint at the next tick
    if (changing && !timer_.isActive()) timer_.start();
    if (!changing) timer_.stop();
}

// The empty viewer's hint in the middle, unless the key help (which names
// the same ways to open a scene) covers it; the key help top left, the
// frame rate top right; on a surface too narrow for both side by side the
// key help goes below the frame rate.
void ViewOverlays::paint(QPainter& p, const QSize& surface) const {
    if (emptyHintShown() && !keyHelpOn_)
        p.drawImage((surface.width() - emptyHint_.width()) / 2,
                    (surface.height() - emptyHint_.height()) / 2, emptyHint_);
    const int rateX = surface.width() - frameRate_.width() - kInset;
    if (frameRateOn_) p.drawImage(rateX, kInset, frameRate_);
    if (!keyHelpOn_) return;
    const bool sideBySide = !frameRateOn_ || kInset + keyHelp_.width() + kInset <= rateX;
    p.drawImage(kInset, sideBySide ? kInset : 2 * kInset + frameRate_.height(), keyHelp_);
}

}  // namespace kv
