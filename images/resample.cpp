#include "images/resample.h"

#include <algorithm>

#include "base/rounding.h"
#include "images/picture_rows.h"

namespace kv {

namespace {

uint32_t lane(uint32_t px, int shift) { return (px >> shift) & 255; }

struct Target {
    int32_t wx, wy;
    uint32_t* out;
    LoadReporter& rep;
    const std::atomic<bool>* stop;

    void reportRow(int32_t j) const {
        if (j % 8 == 0) rep.progressPos(roundInt(static_cast<double>(j) / wy * 100));
    }
};

// Box bound: k / n x size, rounded, kept inside 0..size - 1. Keeping the
// start inside too matters when the boxes grow in height: the last box
// would otherwise start past the last row and hold no pixel at all.
int32_t boxEdge(int32_t k, int32_t n, int32_t size) {
    return std::min(roundInt(static_cast<double>(k) / n * size), size - 1);
}

std::vector<int32_t> boxEdges(int32_t n, int32_t size) {
    std::vector<int32_t> edges(static_cast<size_t>(n) + 1);
    for (int32_t k = 0; k <= n; ++k) edges[static_cast<size_t>(k)] = boxEdge(k, n, size);
    return edges;
}

// The column box sums of one source row, kept while the next result row
// starts on the same row (neighbouring boxes share their edge row) or on
// one of the rows equal to it.
class RowSums {
public:
    RowSums(const ResampleSource& src, const std::vector<int32_t>& columns)
        : src_(src), columns_(columns), sums_(3 * (columns.size() - 1)) {}

    // The sums of row y, and in `equal` how many rows from y on share them.
    const int64_t* of(int32_t y, int32_t& equal, const std::atomic<bool>* stop) {
        if (y < first_ || y > last_) {
            std::fill(sums_.begin(), sums_.end(), 0);
            first_ = last_ = -1;
            if (!src_.addBoxSums(y, columns_, sums_.data(), stop)) return nullptr;
            first_ = y;
            last_ = y + src_.equalRows(y) - 1;
        }
        equal = last_ - y + 1;
        return sums_.data();
    }

private:
    const ResampleSource& src_;
    const std::vector<int32_t>& columns_;
    std::vector<int64_t> sums_;
    int32_t first_ = -1, last_ = -1;
};

// Each result pixel is the rounded mean of its box of source pixels, lane
// by lane: the column sums of every source row are made once, then added
// up over the rows of each box, so a source row is read once (twice for an
// edge row), however many result rows it falls in. The sums are whole
// numbers, so the order of adding does not change them.
bool boxReduce(const ResampleSource& a, const Target& t) {
    const std::vector<int32_t> columns = boxEdges(t.wx, a.width()),
                               rows = boxEdges(t.wy, a.height());
    RowSums rowSums(a, columns);
    std::vector<int64_t> box(3 * static_cast<size_t>(t.wx));
    for (int32_t j = 0; j < t.wy; ++j) {
        t.reportRow(j);
        const int32_t sy = rows[j], ey = rows[j + 1];
        std::fill(box.begin(), box.end(), 0);
        for (int32_t y = sy, equal = 1; y <= ey; y += equal) {
            if (stopRequested(t.stop)) return false;
            const int64_t* sums = rowSums.of(y, equal, t.stop);
            if (!sums) return false;
            equal = std::min(equal, ey - y + 1);
            for (size_t k = 0; k < box.size(); ++k) box[k] += sums[k] * equal;
        }
        for (int32_t i = 0; i < t.wx; ++i) {
            const double count =
                static_cast<double>(ey - sy + 1) * (columns[i + 1] - columns[i] + 1);
            uint32_t px = 0;
            for (int l = 0; l < 3; ++l)
                px |= static_cast<uint32_t>(roundInt(static_cast<double>(box[3 * i + l]) / count))
                      << (16 - 8 * l);
            t.out[static_cast<size_t>(j) * t.wx + i] = px;
        }
    }
    return true;
}

// The four neighbours of a source position, from rows r0 (at y0) and r1
// (the next row); those past the last column or row (weight 0, a source
// one pixel wide or high) are read at the edge, which leaves the weighted
// sum as it is.
uint32_t bilinear(const uint32_t* r0, const uint32_t* r1, int32_t width, double x, double y) {
    const int32_t x0 = std::min(static_cast<int32_t>(x), width - 1);
    const double fx = x - static_cast<int32_t>(x), fy = y - static_cast<int32_t>(y);
    const int32_t x1 = std::min(x0 + 1, width - 1);
    uint32_t px = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double v = (1 - fx) * (1 - fy) * lane(r0[x0], shift) +
                         fx * (1 - fy) * lane(r0[x1], shift) + (1 - fx) * fy * lane(r1[x0], shift) +
                         fx * fy * lane(r1[x1], shift);
        px |= static_cast<uint32_t>(roundInt(v)) << shift;
    }
    return px;
}

// Two source rows at a time, fetched again only when a result row moves
// on to others.
class RowPair {
public:
    explicit RowPair(const ResampleSource& src)
        : src_(src), scratch_(2 * static_cast<size_t>(src.width())) {}
    const uint32_t* row(int32_t y) {
        for (int k = 0; k < 2; ++k)
            if (y_[k] == y) return rows_[k];
        const int k = next_;
        next_ = 1 - next_;
        y_[k] = y;
        rows_[k] = src_.rowPixels(y, scratch_.data() + static_cast<size_t>(k) * src_.width());
        return rows_[k];
    }

private:
    const ResampleSource& src_;
    std::vector<uint32_t> scratch_;
    int32_t y_[2] = {-1, -1};
    const uint32_t* rows_[2] = {nullptr, nullptr};
    int next_ = 0;
};

bool bilinearScale(const ResampleSource& a, const Target& t) {
    const int32_t width = a.width(), height = a.height();
    const double xstep = static_cast<double>(width - 1) / t.wx;
    const double ystep = static_cast<double>(height - 1) / t.wy;
    RowPair pair(a);
    double y = 0;
    for (int32_t j = 0; j < t.wy; ++j) {
        t.reportRow(j);
        if (stopRequested(t.stop)) return false;
        const int32_t y0 = std::min(static_cast<int32_t>(y), height - 1);
        const uint32_t* r0 = pair.row(y0);
        const uint32_t* r1 = pair.row(std::min(y0 + 1, height - 1));
        double x = 0;
        for (int32_t i = 0; i < t.wx; ++i) {
            t.out[static_cast<size_t>(j) * t.wx + i] = bilinear(r0, r1, width, x, y);
            x += xstep;
        }
        y += ystep;
    }
    return true;
}

}  // namespace

TRawImage resampled(const ResampleSource& a, int32_t wx, int32_t wy, LoadReporter& rep,
                    const std::atomic<bool>* stop) {
    if (a.width() <= 0 || a.height() <= 0 || wx < 1 || wy < 1 || pictureTooLarge(wx, wy)) return {};
    const size_t n = static_cast<size_t>(wx) * static_cast<size_t>(wy);
    std::shared_ptr<uint32_t[]> block(new uint32_t[n]());
    const Target t{wx, wy, block.get(), rep, stop};
    if (!(a.width() > wx ? boxReduce(a, t) : bilinearScale(a, t))) return {};
    TRawImage out;
    out.MX = wx;
    out.MY = wy;
    out.P = std::move(block);
    return out;
}

bool ResizeRI(TRawImage& a, int32_t wx, int32_t wy, LoadReporter& rep,
              const std::atomic<bool>* stop) {
    if (a.empty()) return false;
    TRawImage out = resampled(RawImageSource(a), wx, wy, rep, stop);
    if (out.empty()) return false;
    a = std::move(out);
    return true;
}

}  // namespace kv
