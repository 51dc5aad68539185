#include "tools/voxel/grey_map.h"

#include <QColor>
#include <QImage>

namespace gen {

GreyMap greyMapOf(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    GreyMap m;
    m.W = rgb.width();
    m.H = rgb.height();
    m.g.assign(static_cast<size_t>(m.W + 1) * (m.H + 1), 0);
    auto cell = [&m](int x, int y) -> uint8_t& { return m.g[static_cast<size_t>(y) * (m.W + 1) + x]; };
    for (int y = 0; y < m.H; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < m.W; ++x)
            cell(x, y) = static_cast<uint8_t>(greyOf(qRed(line[x]), qGreen(line[x]), qBlue(line[x])));
    }
    if (m.W == 0 || m.H == 0) return m;
    for (int y = 0; y < m.H; ++y) cell(m.W, y) = cell(m.W - 1, y);
    for (int x = 0; x <= m.W; ++x) cell(x, m.H) = cell(x, m.H - 1);
    return m;
}

}  // namespace gen
