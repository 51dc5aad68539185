/*
 * Reads a bitmap file into memory, has its headers checked, and offers the bytes to three decoders
 * in turn until one yields rows. readChecked does all the file access, so the decoders work from
 * memory alone.
 */
#include "images/bmp_reader.h"

#include <QImage>
#include <QImageReader>
#include <mutex>
#include <vector>

#include "files/regular_file.h"
#include "images/bmp_check.h"
#include "images/bmp_into_block.h"
#include "images/qimage_rows.h"
#include "images/rle_rows.h"

namespace kv {

namespace {

// The platform reader has its own allocation limit, lower than ours; the
// size is checked here before it is called, so its limit is lifted.
void liftReaderLimit() {
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(0); });
}

Decode readChecked(const std::string& fn, std::vector<unsigned char>& bytes, int64_t maxPixels,
                   std::string* error) {
    const FilePtr f = openRegularFile(fn, error);
    if (!f) return Decode::Failed;
    uint64_t needed = 0;
    // A file shorter than 54 bytes is no read error; the header check decides on what there is.
    Decode d = readFileBytes(f.get(), bytes, 54) ? checkBmpHeader(bytes, needed, maxPixels)
                                                 : Decode::Failed;
    // Reading stops at what the headers can account for, so data trailing the picture beyond that
    // is not loaded.
    if (d == Decode::Ok && !readFileBytes(f.get(), bytes, needed)) d = Decode::Failed;
    if (d == Decode::Ok) d = checkBmp(bytes, maxPixels);
    if (d == Decode::Failed && error) *error = "not a bitmap, or one cut short or inconsistent";
    return d;
}

}  // namespace

Decode readBmp(const std::string& fn, PictureRowsPtr& out, int64_t maxPixels, std::string* error) {
    std::vector<unsigned char> bytes;
    const Decode d = readChecked(fn, bytes, maxPixels, error);
    if (d != Decode::Ok) return d;
    // Must follow the checks and precede the decoders, which all take the rewritten bytes.
    asPlainInfoHeader(bytes);
    liftReaderLimit();
    // Tried first because decodeIntoBlock allocates a block for every pixel, which run rows can do
    // without.
    if ((out = sparseRunRows(bytes))) return Decode::Ok;
    if ((out = decodeIntoBlock(bytes))) return Decode::Ok;
    // Reached only when both decoders above answer null.
    QImage img = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "BMP");
    bytes = {};
    if (img.isNull() || img.width() <= 0 || img.height() <= 0) {
        if (error) *error = "the bitmap's pixels cannot be decoded";
        return Decode::Failed;
    }
    out = std::make_unique<QImageRows>(std::move(img));
    return Decode::Ok;
}

}  // namespace kv
