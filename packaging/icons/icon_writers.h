#pragma once
#include <QImage>
#include <QString>

#include "packaging/icons/icon_art.h"

namespace icons {

// The icon as an SVG document.
QString iconSvg(const Icon& icon);

// The icon painted at size by size pixels, on a transparent ground.
QImage iconImage(const Icon& icon, int size);

}  // namespace icons
