#pragma once
#include <QImage>
#include <QStringList>

namespace kv {

// Lines of text in a small fixed-pitch font, light on a translucent dark
// panel just large enough for them: a picture to draw over the frame.
QImage overlayPanel(const QStringList& lines);

}  // namespace kv
