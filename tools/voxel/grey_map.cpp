#include "tools/voxel/grey_map.h"

namespace gen {

GreyMap greyMapOf(const kv::PictureRows& picture) {
    GreyMap m;
    m.W = picture.W;
    m.H = picture.H;
    m.g.assign(static_cast<size_t>(m.W + 1) * (m.H + 1), 0);
    auto cell = [&m](int x, int y) -> uint8_t& { return m.g[static_cast<size_t>(y) * (m.W + 1) + x]; };
    std::vector<uint32_t> line(static_cast<size_t>(m.W));
    for (int y = 0; y < m.H; ++y) {
        picture.row(y, line.data());
        for (int x = 0; x < m.W; ++x) {
            const uint32_t c = line[static_cast<size_t>(x)];
            cell(x, y) = static_cast<uint8_t>(greyOf(c & 255, (c >> 8) & 255, (c >> 16) & 255));
        }
    }
    if (m.W == 0 || m.H == 0) return m;
    for (int y = 0; y < m.H; ++y) cell(m.W, y) = cell(m.W - 1, y);
    for (int x = 0; x <= m.W; ++x) cell(x, m.H) = cell(x, m.H - 1);
    return m;
}

}  // namespace gen
