/*
 * Paints four outlined bars on a transparent 32 x 32 pixmap and returns it as an icon.
 */
#include "tools/voxel/generate_icon.h"

#include <QPainter>
#include <QPixmap>

namespace gen {

QIcon generateIcon() {
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    const int heights[4] = {10, 18, 26, 14};
    const QColor colours[4] = {QColor(60, 110, 200), QColor(70, 160, 90), QColor(200, 170, 80),
                               QColor(120, 140, 60)};
    for (int i = 0; i < 4; ++i) {
        // Bars stand on y = 30 and are 7 apart, so neighbours share an outline: the first spans x
        // 2 to 9.
        p.fillRect(2 + 7 * i, 30 - heights[i], 7, heights[i], colours[i]);
        p.setPen(Qt::black);
        p.drawRect(2 + 7 * i, 30 - heights[i], 7, heights[i]);
    }
    return QIcon(pix);
}

}  // namespace gen
