#pragma once
#include <QColor>
#include <QWidget>

namespace kv {

// The background colour all dialog windows of the viewer share: platform
// colour 13413034, that is blue 0xCC, green 0xAA, red 0xAA.
inline QColor dialogColour() { return QColor(0xAA, 0xAA, 0xCC); }

inline void useDialogColour(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, dialogColour());
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

}  // namespace kv
