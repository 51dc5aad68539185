/*
 * Measures the lines first, then paints them into an image of that size, using one font for both
 * so that the text fits.
 */
#include "shell/window/overlay_panel.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace kv {

namespace {

constexpr int kMargin = 6;

QFont panelFont() {
    QFont f("Monospace", 8);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

}  // namespace

QImage overlayPanel(const QStringList& lines) {
    const QFont font = panelFont();
    const QFontMetrics fm(font);
    int width = 0;
    for (const QString& l : lines) width = std::max(width, fm.horizontalAdvance(l));
    // The margin counts on both sides: three lines at a spacing of 12 give a height of 48, and an
    // empty list gives 12 x 12.
    QImage panel(width + 2 * kMargin,
                 fm.lineSpacing() * static_cast<int>(lines.size()) + 2 * kMargin,
                 QImage::Format_ARGB32_Premultiplied);
    panel.fill(QColor(0, 0, 0, 160));
    QPainter p(&panel);
    p.setFont(font);
    p.setPen(QColor(240, 240, 240));
    // drawText takes the baseline, hence the ascent.
    int y = kMargin + fm.ascent();
    for (const QString& l : lines) {
        p.drawText(kMargin, y, l);
        y += fm.lineSpacing();
    }
    return panel;
}

}  // namespace kv
