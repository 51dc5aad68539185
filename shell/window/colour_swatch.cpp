/*
 * A small framed box that shows one colour and calls onPress when pressed. colour_ holds the true
 * value; showColour derives the painted one from it and has to run after each change of the colour
 * or the enabled state.
 */
#include "shell/window/colour_swatch.h"

#include <QEvent>
#include <QMouseEvent>

namespace kv {

// Red is in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255. The top byte is ignored.
QColor platformToQColor(uint32_t c) { return QColor(c & 255, (c >> 8) & 255, (c >> 16) & 255); }

// The inverse of platformToQColor; alpha is dropped.
uint32_t qColorToPlatform(const QColor& c) {
    return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 |
           static_cast<uint32_t>(c.blue()) << 16;
}

ColourSwatch::ColourSwatch(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setFixedSize(40, 20);
    // Has Qt paint the background with the palette's Window colour, the one showColour sets.
    setAutoFillBackground(true);
    showColour();
}

void ColourSwatch::setColour(uint32_t platformColour) {
    colour_ = platformColour;
    showColour();
}

void ColourSwatch::showColour() {
    QPalette pal = palette();
    // A disabled swatch still shows its colour, dimmed.
    QColor c = platformToQColor(colour_);
    // Only the painted copy is lightened, so enabling the swatch again brings back the exact
    // colour.
    if (!isEnabled()) c = c.lighter(130);
    pal.setColor(QPalette::Window, c);
    setPalette(pal);
}

void ColourSwatch::mousePressEvent(QMouseEvent* e) {
    if (isEnabled() && onPress) onPress();
    // Accepted even when disabled or without a handler, so the press does not travel on to the
    // parent.
    e->accept();
}

void ColourSwatch::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange) showColour();
    QFrame::changeEvent(e);
}

}  // namespace kv
