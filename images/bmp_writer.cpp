#include "images/bmp_writer.h"

#include <vector>

#include "images/atomic_file.h"

namespace kv {

namespace {

void put16(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(std::vector<unsigned char>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::vector<unsigned char> encode(const uint32_t* pixels, int w, int h, int stride) {
    const uint32_t rowBytes = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
    const uint32_t dataBytes = rowBytes * static_cast<uint32_t>(h);
    std::vector<unsigned char> out;
    out.reserve(54 + dataBytes);
    out.push_back('B');
    out.push_back('M');
    put32(out, 54 + dataBytes);  // file size
    put32(out, 0);               // reserved
    put32(out, 54);              // offset of the pixels
    put32(out, 40);              // info header size
    put32(out, static_cast<uint32_t>(w));
    put32(out, static_cast<uint32_t>(h));  // positive: bottom row first
    put16(out, 1);                         // planes
    put16(out, 24);                        // bits per pixel
    put32(out, 0);                         // no compression
    put32(out, dataBytes);
    put32(out, 2835);  // 72 dots per inch
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (int x = 0; x < w; ++x) {
            out.push_back(static_cast<unsigned char>(row[x]));        // blue
            out.push_back(static_cast<unsigned char>(row[x] >> 8));   // green
            out.push_back(static_cast<unsigned char>(row[x] >> 16));  // red
        }
        for (uint32_t pad = static_cast<uint32_t>(w) * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    return out;
}

}  // namespace

bool writeBmp24(const std::string& path, const uint32_t* pixels, int w, int h, int stride) {
    if (w <= 0 || h <= 0 || stride < w) return false;
    const std::vector<unsigned char> bytes = encode(pixels, w, h, stride);
    return writeFileAtomically(path, bytes.data(), bytes.size()).empty();
}

}  // namespace kv
