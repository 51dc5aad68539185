/*
 * Judges from a bitmap's headers whether its palette and pixels can lie inside the bytes given.
 * readInfo fills a BmpInfo, and the checks after it work on that struct: depth and size, pixel
 * count, then palette and pixels against the buffer. checkBmpHeader stops after the pixel count,
 * so a caller can run it on a prefix, read on to bytesNeeded with readFileBytes and hand the
 * longer buffer to checkBmp. asPlainInfoHeader relies on what checkBmp established about offBits,
 * so it comes last.
 */
#include "images/bmp_check.h"

#include <algorithm>

namespace kv {

namespace {

constexpr uint32_t kFileHeader = 14;

// Low byte first: 0x36 0x01 gives 0x0136. The caller must know that at + 1 lies inside b.
uint32_t le16(const std::vector<unsigned char>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8;
}

uint32_t le32(const std::vector<unsigned char>& b, size_t at) {
    return le16(b, at) | le16(b, at + 2) << 16;
}

struct BmpInfo {
    uint32_t headerSize = 0, offBits = 0, bpp = 0, compression = 0, clrUsed = 0;
    int64_t width = 0, height = 0;  // height as stored: negative means top row first
};

bool readInfo(const std::vector<unsigned char>& b, BmpInfo& info) {
    // 26 bytes reach just past the core header's last field, the depth at 24.
    if (b.size() < kFileHeader + 12 || b[0] != 'B' || b[1] != 'M') return false;
    info.offBits = le32(b, 10);
    info.headerSize = le32(b, kFileHeader);
    if (info.headerSize == 12) {  // the old core header: 16-bit sizes, no compression
        info.width = le16(b, 18);
        info.height = le16(b, 20);
        info.bpp = le16(b, 24);
        return true;
    }
    // Only the first 40 header bytes are read, even of a 124-byte header, so a 54-byte prefix is
    // enough; paletteFits later holds the full headerSize against the file.
    if (info.headerSize < 40 || info.headerSize > 124 || b.size() < kFileHeader + 40) return false;
    // The cast to int32_t brings back the sign, and the 64-bit field lets even the lowest height
    // be negated without overflow.
    info.width = static_cast<int32_t>(le32(b, 18));
    info.height = static_cast<int32_t>(le32(b, 22));
    info.bpp = le16(b, 28);
    info.compression = le32(b, 30);
    info.clrUsed = le32(b, 46);
    return true;
}

bool sizeAndDepthValid(const BmpInfo& info) {
    const bool depthKnown = info.bpp == 1 || info.bpp == 4 || info.bpp == 8 || info.bpp == 16 ||
                            info.bpp == 24 || info.bpp == 32;
    const bool rle =
        (info.compression == 1 && info.bpp == 8) || (info.compression == 2 && info.bpp == 4);
    const bool bitfields = info.compression == 3 && (info.bpp == 16 || info.bpp == 32);
    const bool compressionKnown = info.compression == 0 || rle || bitfields;
    return depthKnown && compressionKnown && info.width > 0 && info.height != 0 &&
           !(rle && info.height < 0);
}

// The palette lies between the headers (and the bit masks) and the pixels.
bool paletteFits(const BmpInfo& info, size_t fileSize) {
    // Only the 40-byte header has its three masks after it; longer ones hold them inside
    // headerSize.
    const uint64_t masks = info.headerSize == 40 && info.compression == 3 ? 12 : 0;
    const uint64_t start = kFileHeader + info.headerSize + masks;
    uint64_t colours = 0;
    // A count of 0 means the full table for the depth, so 16 colours at 4 bits. Above 8 bits
    // clrUsed is ignored.
    if (info.bpp <= 8) colours = info.clrUsed ? info.clrUsed : 1u << info.bpp;
    if (colours > 256) return false;
    // Core header entries take 3 bytes, others 4: a 40-byte header with 256 colours ends at 54 +
    // 1024 = 1078.
    const uint64_t end = start + colours * (info.headerSize == 12 ? 3 : 4);
    // The lower bound on offBits also keeps the subtraction in asPlainInfoHeader from wrapping.
    return end <= fileSize && info.offBits >= start && info.offBits <= fileSize;
}

// Walks an RLE stream to its end-of-picture code; false when the file ends
// first.
bool rleComplete(const std::vector<unsigned char>& b, size_t at, bool rle8) {
    // A skip below may carry at past the end; the loop then stops and the stream counts as
    // incomplete.
    while (at + 2 <= b.size()) {
        const unsigned n = b[at], code = b[at + 1];
        at += 2;
        if (n > 0) continue;         // a run of n pixels of one value
        if (code == 1) return true;  // end of picture
        if (code == 0) continue;     // end of row
        if (code == 2) {             // move right and down
            at += 2;
            continue;
        }
        // RLE4 packs two pixels a byte, and literals are padded to an even length: 5 pixels take 3
        // bytes plus 1 of padding.
        const size_t bytes = rle8 ? code : (code + 1) / 2;  // literal pixels
        at += bytes + (bytes & 1);
    }
    return false;
}

bool pixelsFit(const BmpInfo& info, const std::vector<unsigned char>& b) {
    if (info.compression == 1 || info.compression == 2)
        return rleComplete(b, info.offBits, info.compression == 1);
    // Rows are rounded up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, hence 16 bytes.
    const uint64_t rowBytes = (static_cast<uint64_t>(info.width) * info.bpp + 31) / 32 * 4;
    const uint64_t rows = static_cast<uint64_t>(info.height < 0 ? -info.height : info.height);
    return info.offBits + rowBytes * rows <= b.size();
}

// How many bytes of the file the picture can use: exactly the pixel block
// for uncompressed pictures, a generous bound for RLE streams.
uint64_t bytesUsed(const BmpInfo& info) {
    const uint64_t rows = static_cast<uint64_t>(info.height < 0 ? -info.height : info.height);
    if (info.compression == 1 || info.compression == 2)
        return info.offBits + 4 * static_cast<uint64_t>(info.width) * rows + 4 * rows + 1024;
    const uint64_t rowBytes = (static_cast<uint64_t>(info.width) * info.bpp + 31) / 32 * 4;
    return info.offBits + rowBytes * rows;
}

Decode checkInfo(const std::vector<unsigned char>& bytes, BmpInfo& info, int64_t maxPixels) {
    if (!readInfo(bytes, info) || !sizeAndDepthValid(info)) return Decode::Failed;
    const int64_t rows = info.height < 0 ? -info.height : info.height;
    // Width and rows are each at most 2^31, so the product fits in 64 bits.
    if (info.width * rows > maxPixels) return Decode::TooLarge;
    return Decode::Ok;
}

void putLe32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

}  // namespace

Decode checkBmpHeader(const std::vector<unsigned char>& prefix, uint64_t& bytesNeeded,
                      int64_t maxPixels) {
    BmpInfo info;
    const Decode d = checkInfo(prefix, info, maxPixels);
    // bytesNeeded is left untouched on any other verdict, and may exceed the real file length.
    if (d == Decode::Ok) bytesNeeded = bytesUsed(info);
    return d;
}

void asPlainInfoHeader(std::vector<unsigned char>& bytes) {
    BmpInfo info;
    if (!readInfo(bytes, info) || (info.headerSize != 52 && info.headerSize != 56)) return;
    // The colour masks already stand 40 bytes into the header, where the plain form expects them,
    // so they stay put. With masks, a 56-byte header loses 4 bytes and a 52-byte one none; without
    // them, 16 and 12 go.
    const uint32_t kept = info.compression == 3 ? 40 + 12 : 40;  // the header and its masks
    const uint32_t dropped = info.headerSize - kept;
    bytes.erase(bytes.begin() + kFileHeader + kept, bytes.begin() + kFileHeader + info.headerSize);
    // The three fields patched here lie before the erased range, so their offsets still hold.
    putLe32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    putLe32(bytes, 10, info.offBits - dropped);
    putLe32(bytes, kFileHeader, 40);
}

Decode checkBmp(const std::vector<unsigned char>& bytes, int64_t maxPixels) {
    BmpInfo info;
    const Decode d = checkInfo(bytes, info, maxPixels);
    if (d != Decode::Ok) return d;
    if (!paletteFits(info, bytes.size()) || !pixelsFit(info, bytes)) return Decode::Failed;
    return Decode::Ok;
}

// upTo is a total, not an increment: a second call with a larger value carries on where the first
// stopped.
bool readFileBytes(std::FILE* f, std::vector<unsigned char>& bytes, uint64_t upTo) {
    unsigned char chunk[65536];
    while (bytes.size() < upTo) {
        const size_t want =
            static_cast<size_t>(std::min<uint64_t>(sizeof chunk, upTo - bytes.size()));
        const size_t got = std::fread(chunk, 1, want, f);
        bytes.insert(bytes.end(), chunk, chunk + got);
        // A short read is the end of the file or an error; only the error makes the result false.
        if (got < want) break;
    }
    return !std::ferror(f);
}

}  // namespace kv
