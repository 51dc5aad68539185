#include "tools/voxel/picture_fit.h"

#include <algorithm>
#include <vector>

#include "tools/voxel/relief_text.h"

namespace gen {

namespace {

// The shares of one source pixel in the target cells along one axis. With
// the axis measured in units of 1 / (source x target), source pixel i spans
// [i x target, (i + 1) x target) and cell c spans [c x source, (c + 1) x
// source); as target <= source, a pixel falls into cell `first` and at
// most the next one, by `inFirst` and `target - inFirst` units.
struct Share {
    int first = 0;
    int64_t inFirst = 0;
};

std::vector<Share> sharesAlong(int source, int target) {
    std::vector<Share> shares(static_cast<size_t>(source));
    for (int i = 0; i < source; ++i) {
        const int64_t start = int64_t{i} * target, end = start + target;
        const int first = static_cast<int>(start / source);
        shares[static_cast<size_t>(i)] = {first,
                                          std::min(end, int64_t{first + 1} * source) - start};
    }
    return shares;
}

// Adds value times its units to cell s.first and, for what is left of a
// pixel of unitsPerPixel units, to the next cell; cells lie stride apart.
void spread(int64_t* cells, size_t stride, const Share& s, int64_t unitsPerPixel, int64_t value) {
    cells[static_cast<size_t>(s.first) * stride] += value * s.inFirst;
    if (s.inFirst < unitsPerPixel)
        cells[static_cast<size_t>(s.first + 1) * stride] += value * (unitsPerPixel - s.inFirst);
}

}  // namespace

CellGrid fitSize(int W, int H, int64_t maxCells) {
    if (int64_t{W} * H <= maxCells) return {W, H};
    const bool wide = W >= H;
    const int64_t longSide = wide ? W : H, shortSide = wide ? H : W;
    auto shortFor = [&](int64_t L) {
        return std::max<int64_t>(1, (2 * L * shortSide + longSide) / (2 * longSide));
    };
    int64_t L = std::min(longSide, maxCells);
    auto fits = [&](int64_t l) {
        const auto s = static_cast<int>(shortFor(l));
        return wide ? gridFits(static_cast<int>(l), s) : gridFits(s, static_cast<int>(l));
    };
    while (L > 1 && (L * shortFor(L) > maxCells || !fits(L))) --L;
    const auto l = static_cast<int>(L), s = static_cast<int>(shortFor(L));
    return wide ? CellGrid{l, s} : CellGrid{s, l};
}

GreyMap shrunkGreyMap(const kv::PictureRows& picture, CellGrid size) {
    const std::vector<Share> across = sharesAlong(picture.W, size.W),
                             down = sharesAlong(picture.H, size.H);
    // Sums of red + green + blue times the covered units, cell by cell; a
    // cell covers picture.W x picture.H units.
    const auto cellsAcross = static_cast<size_t>(size.W);
    std::vector<int64_t> sums(cellsAcross * static_cast<size_t>(size.H), 0), rowSums(cellsAcross);
    std::vector<uint32_t> line(static_cast<size_t>(picture.W));
    for (int y = 0; y < picture.H; ++y) {
        picture.row(y, line.data());
        std::fill(rowSums.begin(), rowSums.end(), 0);
        for (size_t x = 0; x < line.size(); ++x)
            spread(rowSums.data(), 1, across[x], size.W, channelSum(line[x]));
        for (size_t c = 0; c < cellsAcross; ++c)
            spread(sums.data() + c, cellsAcross, down[static_cast<size_t>(y)], size.H, rowSums[c]);
    }
    GreyMap m = blankGreyMap(size.W, size.H);
    const int64_t area = int64_t{picture.W} * picture.H;
    for (int r = 0; r < size.H; ++r)
        for (int c = 0; c < size.W; ++c) {
            const int64_t total =
                sums[static_cast<size_t>(r) * cellsAcross + static_cast<size_t>(c)];
            m.at(c, r) = static_cast<uint8_t>((2 * total + 3 * area) / (6 * area));
        }
    extendEdges(m);
    return m;
}

GreyMap fittedGreyMap(const kv::PictureRows& picture, int64_t maxCells) {
    const CellGrid size = fitSize(picture.W, picture.H, maxCells);
    if (size.W == picture.W && size.H == picture.H) return greyMapOf(picture);
    return shrunkGreyMap(picture, size);
}

}  // namespace gen
