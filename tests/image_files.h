#pragma once
// Picture files made by the image tests themselves: BMP files of chosen
// depths and headers, and JPEG files encoded with libjpeg.
#include <jpeglib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "images/load_reporter.h"
#include "tests/test_support.h"

namespace kv::test {

using PixelFn = std::function<uint32_t(int x, int y)>;  // answers 0x00RRGGBB

inline void le16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 255);
    out += static_cast<char>((v >> 8) & 255);
}

inline void le32(std::string& out, uint32_t v) {
    le16(out, v & 0xFFFF);
    le16(out, v >> 16);
}

// A BMP file with a 40-byte info header: the palette (0x00RRGGBB entries)
// and the pixel bytes exactly as given.
inline std::string bmpBytes(int32_t w, int32_t h, uint16_t bpp,
                            const std::vector<uint32_t>& palette, const std::string& pixels,
                            uint32_t compression = 0) {
    const uint32_t off = 54 + 4 * static_cast<uint32_t>(palette.size());
    std::string out = "BM";
    le32(out, off + static_cast<uint32_t>(pixels.size()));
    le32(out, 0);
    le32(out, off);
    le32(out, 40);
    le32(out, static_cast<uint32_t>(w));
    le32(out, static_cast<uint32_t>(h));
    le16(out, 1);
    le16(out, bpp);
    le32(out, compression);
    le32(out, static_cast<uint32_t>(pixels.size()));
    le32(out, 2835);
    le32(out, 2835);
    le32(out, static_cast<uint32_t>(palette.size()));
    le32(out, 0);
    for (uint32_t c : palette) le32(out, c);  // stored blue, green, red, 0
    return out + pixels;
}

// The same file with the 52- or 56-byte info header: the colour masks
// (red, green, blue, and alpha in the 56-byte one) stand inside the header.
inline std::string bmpMasksInHeader(uint32_t headerSize, int32_t w, int32_t h, uint16_t bpp,
                                    uint32_t compression, const std::vector<uint32_t>& masks,
                                    const std::vector<uint32_t>& palette,
                                    const std::string& pixels) {
    std::string plain = bmpBytes(w, h, bpp, palette, pixels, compression);
    std::string inHeader;
    for (size_t i = 0; i < (headerSize - 40) / 4; ++i) le32(inHeader, masks[i]);
    std::string fields;
    le32(fields, static_cast<uint32_t>(plain.size() + inHeader.size()));
    le32(fields, 0);
    le32(fields,
         54 + 4 * static_cast<uint32_t>(palette.size()) + static_cast<uint32_t>(inHeader.size()));
    le32(fields, headerSize);
    plain.replace(2, 16, fields);
    return plain.insert(54, inHeader);
}

// Pixel rows bottom-up (or top-down), each padded to 4 bytes.
inline std::string rows(int w, int h, bool topDown,
                        const std::function<void(std::string&, int x, int y)>& put) {
    std::string out;
    for (int r = 0; r < h; ++r) {
        const int y = topDown ? r : h - 1 - r;
        const size_t start = out.size();
        for (int x = 0; x < w; ++x) put(out, x, y);
        while ((out.size() - start) % 4) out += '\0';
    }
    return out;
}

inline std::string bmp24(int w, int h, const PixelFn& px, bool topDown = false) {
    const std::string pixels = rows(w, h, topDown, [&](std::string& o, int x, int y) {
        const uint32_t c = px(x, y);
        o += static_cast<char>(c & 255);
        o += static_cast<char>((c >> 8) & 255);
        o += static_cast<char>((c >> 16) & 255);
    });
    return bmpBytes(w, topDown ? -h : h, 24, {}, pixels);
}

inline std::string bmp32(int w, int h, const PixelFn& px) {
    const std::string pixels =
        rows(w, h, false, [&](std::string& o, int x, int y) { le32(o, px(x, y) | 0xFF000000u); });
    return bmpBytes(w, h, 32, {}, pixels);
}

inline std::string bmp8(int w, int h, const std::vector<uint32_t>& palette,
                        const std::function<int(int x, int y)>& index) {
    const std::string pixels = rows(
        w, h, false, [&](std::string& o, int x, int y) { o += static_cast<char>(index(x, y)); });
    return bmpBytes(w, h, 8, palette, pixels);
}

// A smooth, colourful picture with many distinct colours, like a photograph.
inline uint32_t gradient(int x, int y) {
    const uint32_t r = static_cast<uint32_t>((x * 255) / 199);
    const uint32_t g = static_cast<uint32_t>((y * 255) / 149);
    const uint32_t b = static_cast<uint32_t>(((x + y) * 3) % 256);
    return r << 16 | g << 8 | b;
}

inline std::string writeJpeg(const std::string& name, int w, int h, const PixelFn& px,
                             int quality = 92, bool progressive = false) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    if (progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(w) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t v = px(x, y);
            row[x * 3] = static_cast<JSAMPLE>(v >> 16);
            row[x * 3 + 1] = static_cast<JSAMPLE>(v >> 8);
            row[x * 3 + 2] = static_cast<JSAMPLE>(v);
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(f);
    return name;
}

// A 76-byte run-length coded bitmap (8 bits a pixel) that claims
// 33,554,432 x 2 pixels: a few white runs on the blue of colour 0, which
// every pixel the stream skips keeps. Loaded whole it is 256 MB of pixels.
inline std::string claimedHugeRle() {
    const std::string stream = {4, 1, 0, 0, 4, 1, 0, 2, 16, 0, 2, 1, 0, 1};
    return bmpBytes(33554432, 2, 8, {0x204080, 0xFFFFFF}, stream, 1);
}

// A w x h picture of the pixels px, and the pixels of a picture.
inline TRawImage rawImage(int32_t w, int32_t h, const std::vector<uint32_t>& px) {
    TRawImage a;
    a.MX = w;
    a.MY = h;
    a.P = std::shared_ptr<uint32_t[]>(new uint32_t[px.size()]);
    std::copy(px.begin(), px.end(), a.P.get());
    return a;
}

inline std::vector<uint32_t> rawPixels(const TRawImage& a) {
    return std::vector<uint32_t>(a.P.get(), a.P.get() + static_cast<size_t>(a.MX) * a.MY);
}

// Everything loading reports, in order.
struct RecordingReporter : LoadReporter {
    std::vector<std::string> messages, log, labels, captions;
    std::vector<int> positions, maxima;
    int shown = 0, hidden = 0;
    void message(const std::string& t) override { messages.push_back(t); }
    void writ(const std::string& t) override { log.push_back(t); }
    void showLoading() override { ++shown; }
    void hideLoading() override { ++hidden; }
    void caption(const std::string& t) override { captions.push_back(t); }
    void label(const std::string& t) override { labels.push_back(t); }
    void progressMax(int m) override { maxima.push_back(m); }
    void progressPos(int p) override { positions.push_back(p); }
};

}  // namespace kv::test
