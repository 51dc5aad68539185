#pragma once
#include <cstdint>
#include <memory>

namespace kv {

class ResampleSource;

// The largest picture any loader accepts: 64 megapixels, 256 MB as 32-bit
// pixels. Loaders check it from the file header, before they allocate or
// decode anything.
constexpr int64_t kMaxPicturePixels = 64LL * 1024 * 1024;

constexpr bool pictureTooLarge(int64_t w, int64_t h) { return w * h > kMaxPicturePixels; }

// How a decoder ended.
enum class Decode { Ok, Failed, TooLarge };

// A decoded picture, read row by row as platform colours 0x00BBGGRR.
class PictureRows {
public:
    PictureRows(int32_t w, int32_t h) : W(w), H(h) {}
    virtual ~PictureRows() = default;
    // Writes the W pixels of row j (0 at the top) to out. out may be the
    // row's own place in ownBlock(), with the rows asked for from the top
    // down, once each: the block then becomes the picture in place.
    virtual void row(int32_t j, uint32_t* out) const = 0;
    // A block of W x H 32-bit pixels, row by row, that the decoder already
    // holds and can lend as the loaded picture's block instead of a new
    // one; empty when it has none. Only row() fills it with the right
    // colours.
    virtual std::shared_ptr<uint32_t[]> ownBlock() { return {}; }
    // The picture as a resample source that reads it without making its
    // rows whole, where the decoder has one (run-length coded pictures);
    // null otherwise.
    virtual const ResampleSource* resampleSource() const { return nullptr; }
    const int32_t W, H;
};

using PictureRowsPtr = std::unique_ptr<PictureRows>;

}  // namespace kv
