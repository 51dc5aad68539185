#include "images/rle_rows.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <array>

#include "images/resample_source.h"

namespace kv {

namespace {

uint32_t le16(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | static_cast<uint32_t>(b[at + 1]) << 8;
}
uint32_t le32(const std::vector<unsigned char>& b, size_t at) {
    return le16(b, at) | le16(b, at + 2) << 16;
}

constexpr size_t kInfoAt = 14;
constexpr size_t kPaletteAt = kInfoAt + 40;

// The palette's entries: as many as the header says, all a depth can
// index when it says none (checkBmp has held them to 256 at most).
size_t paletteSize(const std::vector<unsigned char>& b) {
    const uint32_t stated = le32(b, kInfoAt + 32);
    return stated ? stated : size_t{1} << le16(b, kInfoAt + 14);
}

// Where the runs of one picture row (0 at the top) begin in the stream,
// and the column they begin at.
struct RowStart {
    int32_t y;
    size_t at;
    int32_t x;
};

// The coded stream's layout: the picture's size and depth, where the
// stream starts, and where each row that has runs begins.
struct RunLayout {
    int32_t w = 0, h = 0;
    bool rle8 = true;
    size_t stream = 0;
    std::vector<RowStart> rows;  // top row first
};

// Walks the stream, noting where each row's runs begin; false when its
// reading is not plain (see sparseRunRows).
bool walkStream(const std::vector<unsigned char>& b, RunLayout& l) {
    int32_t x = 0, row = 0;  // row counts from the bottom
    bool noted = false;
    const auto pixels = [&](size_t at, int32_t n) {
        if (x + n > l.w) return false;
        if (!noted) l.rows.push_back({l.h - 1 - row, at, x});
        noted = true;
        x += n;
        return true;
    };
    for (size_t at = l.stream; at + 2 <= b.size();) {
        const int32_t n = b[at], code = b[at + 1];
        if (n > 0) {  // n pixels of one value
            if (!pixels(at, n)) return false;
            at += 2;
        } else if (code == 0) {  // end of row
            x = 0;
            noted = false;
            at += 2;
            if (++row == l.h) break;  // past the top row: the rest is not read
        } else if (code == 1) {       // end of picture
            break;
        } else if (code == 2) {  // move right and down
            if (at + 4 > b.size()) return false;
            const int32_t dx = b[at + 2], dy = b[at + 3];
            if (x + dx >= l.w || row + dy >= l.h) return false;
            x += dx;
            row += dy;
            if (dy > 0) noted = false;
            at += 4;
        } else {  // code pixels as they are, padded to whole 16-bit words
            const size_t bytes = l.rle8 ? code : (code + 1) / 2;
            if (at + 2 + bytes > b.size() || !pixels(at, code)) return false;
            at += 2 + bytes + (bytes & 1);
        }
    }
    std::reverse(l.rows.begin(), l.rows.end());
    return true;
}

// Whether the platform reader takes the headers for those of an indexed
// picture of w x h pixels: it has checks of its own (the plane count, for
// one), and a file it refuses must stay refused.
bool platformTakesHeaders(const std::vector<unsigned char>& b, int32_t w, int32_t h) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(b.data()),
                                              static_cast<qsizetype>(b.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "BMP");
    return reader.size() == QSize(w, h) && reader.imageFormat() == QImage::Format_Indexed8;
}

class RunRows : public PictureRows, public ResampleSource {
public:
    RunRows(std::vector<unsigned char> bytes, RunLayout layout)
        : PictureRows(layout.w, layout.h), bytes_(std::move(bytes)), l_(std::move(layout)) {
        colours_.fill(0);
        for (size_t i = 0; i < paletteSize(bytes_); ++i) {  // blue, green, red, unused
            const unsigned char* c = bytes_.data() + kPaletteAt + 4 * i;
            colours_[i] = static_cast<uint32_t>(c[0]) << 16 | c[1] << 8 | c[2];
        }
    }

    void row(int32_t j, uint32_t* out) const override { rowPixels(j, out); }
    const ResampleSource* resampleSource() const override { return this; }

    int32_t width() const override { return W; }
    int32_t height() const override { return H; }
    const uint32_t* rowPixels(int32_t y, uint32_t* out) const override {
        forEachSegment(y, [&](int32_t from, int32_t n, uint32_t colour) {
            std::fill_n(out + from, n, colour);
        });
        return out;
    }
    bool addBoxSums(int32_t y, const std::vector<int32_t>& edges, int64_t* sums,
                    const std::atomic<bool>* stop) const override;
    int32_t equalRows(int32_t y) const override {
        const auto next = std::lower_bound(l_.rows.begin(), l_.rows.end(), y,
                                           [](const RowStart& r, int32_t v) { return r.y < v; });
        if (next != l_.rows.end() && next->y == y) return 1;
        return (next == l_.rows.end() ? H : next->y) - y;
    }

private:
    // Calls f(from, count, colour) for the spans of one colour that make
    // up row y, left to right, together covering the whole row.
    template <class F>
    void forEachSegment(int32_t y, F f) const;

    std::vector<unsigned char> bytes_;
    RunLayout l_;
    std::array<uint32_t, 256> colours_;
};

template <class F>
void RunRows::forEachSegment(int32_t y, F f) const {
    const auto start = std::lower_bound(l_.rows.begin(), l_.rows.end(), y,
                                        [](const RowStart& r, int32_t v) { return r.y < v; });
    int32_t x = 0;
    if (start != l_.rows.end() && start->y == y) {
        const std::vector<unsigned char>& b = bytes_;
        if (start->x > 0) f(0, start->x, colours_[0]);
        x = start->x;
        const auto pixel = [&](int32_t index) { f(x++, 1, colours_[index]); };
        for (size_t at = start->at; at + 2 <= b.size();) {
            const int32_t n = b[at], code = b[at + 1];
            if (n > 0 && l_.rle8) {
                f(x, n, colours_[code]);
                x += n;
                at += 2;
            } else if (n > 0) {  // two values in turn, the high half of the byte first
                for (int32_t k = 0; k < n; ++k) pixel(k % 2 == 0 ? code >> 4 : code & 15);
                at += 2;
            } else if (code == 0 || code == 1 || (code == 2 && b[at + 3] > 0)) {
                break;               // the row ends
            } else if (code == 2) {  // a move along the row: skipped pixels
                if (b[at + 2] > 0) f(x, b[at + 2], colours_[0]);
                x += b[at + 2];
                at += 4;
            } else {
                const unsigned char* in = b.data() + at + 2;
                for (int32_t k = 0; k < code; ++k)
                    pixel(l_.rle8 ? in[k] : k % 2 == 0 ? in[k / 2] >> 4 : in[k / 2] & 15);
                const size_t bytes = l_.rle8 ? code : (code + 1) / 2;
                at += 2 + bytes + (bytes & 1);
            }
        }
    }
    if (x < W) f(x, W - x, colours_[0]);
}

bool RunRows::addBoxSums(int32_t y, const std::vector<int32_t>& edges, int64_t* sums,
                         const std::atomic<bool>* stop) const {
    if (stop && stop->load(std::memory_order_relaxed)) return false;
    // Spans come left to right; box k is the first that may still hold
    // pixels of the next span (neighbouring boxes share their edge column).
    size_t k = 0;
    const size_t boxes = edges.size() - 1;
    forEachSegment(y, [&](int32_t from, int32_t n, uint32_t colour) {
        const int32_t last = from + n - 1;
        while (k < boxes && edges[k + 1] < from) ++k;
        const int64_t lanes[3] = {(colour >> 16) & 255, (colour >> 8) & 255, colour & 255};
        for (size_t m = k; m < boxes && edges[m] <= last; ++m) {
            const int64_t count = std::min(last, edges[m + 1]) - std::max(from, edges[m]) + 1;
            for (int l = 0; l < 3; ++l) sums[3 * m + l] += count * lanes[l];
        }
    });
    return true;
}

}  // namespace

PictureRowsPtr sparseRunRows(std::vector<unsigned char>& bytes, uint64_t pixelsPerByte) {
    if (bytes.size() < kInfoAt + 40 || le32(bytes, kInfoAt) != 40) return nullptr;
    const uint32_t bpp = le16(bytes, kInfoAt + 14), compression = le32(bytes, kInfoAt + 16);
    if (!((compression == 1 && bpp == 8) || (compression == 2 && bpp == 4))) return nullptr;
    RunLayout l;
    l.w = static_cast<int32_t>(le32(bytes, kInfoAt + 4));
    l.h = static_cast<int32_t>(le32(bytes, kInfoAt + 8));
    l.rle8 = compression == 1;
    l.stream = le32(bytes, 10);
    // A stream said to start inside the palette is read from the palette's
    // end by the platform reader: left to it.
    if (l.w <= 0 || l.h <= 0 || l.stream < kPaletteAt + 4 * paletteSize(bytes) ||
        l.stream >= bytes.size())
        return nullptr;
    const uint64_t pixels = static_cast<uint64_t>(l.w) * static_cast<uint64_t>(l.h);
    if (pixels <= pixelsPerByte * (bytes.size() - l.stream) || !walkStream(bytes, l) ||
        !platformTakesHeaders(bytes, l.w, l.h))
        return nullptr;
    return std::make_unique<RunRows>(std::move(bytes), std::move(l));
}

}  // namespace kv
