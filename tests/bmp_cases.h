/*
 * Builds small valid bitmaps in memory and damages them by cutting off their end or overwriting
 * header fields, which leaves the rest of the file sound and ties a refusal to the named defect. A
 * few cases are written out directly instead. The result is a table that a test walks, feeding the
 * bytes of each case to its reader.
 */
#pragma once
// Broken BMP files, each with what is wrong with it: every reader of
// bitmaps (the viewer's loader, the relief generator) must refuse them all.
#include <string>
#include <vector>

#include "tests/image_files.h"

namespace kv::test {

inline std::string cut(const std::string& bytes, size_t n) { return bytes.substr(0, n); }

// Overwrites four bytes in place, little-endian, so the file length and all later offsets stay as
// they were; the four bytes must lie within the file.
inline std::string patch32(std::string bytes, size_t at, uint32_t v) {
    std::string le;
    le32(le, v);
    return bytes.replace(at, 4, le);
}

// A row of 37 pixels takes 111 bytes and is padded to 112; the case cut in the padding depends on
// that one spare byte.
inline std::string validBmp24() { return bmp24(37, 11, gradient); }

inline std::string validBmp8() {
    std::vector<uint32_t> palette(256);
    for (uint32_t i = 0; i < 256; ++i) palette[i] = i * 0x010101;
    return bmp8(13, 7, palette, [](int x, int y) { return (x * 7 + y) % 256; });
}

// An RLE8 stream: one run of 4 pixels, end of row, and no end-of-picture code.
inline std::string rleWithoutEnd() {
    // The brace list keeps the zero bytes, at which a string literal would end.
    const std::string stream = {4, 1, 0, 0};
    return bmpBytes(4, 1, 8, {0xFF0000, 0x00FF00}, stream, 1);
}

// tooLarge sets apart the files whose header claims too many pixels from those damaged in another
// way.
struct Case {
    const char* what;
    std::string bytes;
    bool tooLarge;
};

// The patched offsets are 10 for the start of the pixels, 18 width, 22 height, 30 compression and
// 46 the palette's colour count. A height of 0x80000000 has no positive 32-bit counterpart, so
// negating it overflows. The RLE file cut in its end code has 54 + 4 + 4 = 62 bytes, and keeping
// 61 drops the final 1 of the code 0, 1.
inline std::vector<Case> bmpCases() {
    const std::string v24 = validBmp24(), v8 = validBmp8();
    return {
        {"empty file", "", false},
        {"not a bitmap at all", "this is text, not a picture", false},
        {"cut in the file header", cut(v24, 10), false},
        {"cut in the info header", cut(v24, 30), false},
        {"cut in the palette", cut(v8, 54 + 4 * 100), false},
        {"cut in the pixels", cut(v24, v24.size() - 5), false},
        {"cut in the last row's padding", cut(v24, v24.size() - 1), false},
        {"zero width", patch32(v24, 18, 0), false},
        {"zero height", patch32(v24, 22, 0), false},
        {"negative width", patch32(v24, 18, static_cast<uint32_t>(-37)), false},
        {"most negative height", patch32(v24, 22, 0x80000000u), true},
        {"unknown depth", v24.substr(0, 28) + std::string("\x07\x00", 2) + v24.substr(30), false},
        {"unknown compression", patch32(v24, 30, 9), false},
        {"pixel offset past the end", patch32(v24, 10, 1u << 30), false},
        {"pixels cut in half", cut(v24, 54 + (v24.size() - 54) / 2), false},
        {"100 x 100 header over 64 x 64 pixels",
         patch32(patch32(bmp24(64, 64, gradient), 18, 100), 22, 100), false},
        {"RLE stream cut in its end code",
         cut(bmpBytes(4, 1, 8, {0xFF0000}, std::string{4, 0, 0, 1}, 1), 61), false},
        {"palette larger than 256 colours", patch32(v8, 46, 100000), false},
        {"RLE stream without its end code", rleWithoutEnd(), false},
        {"absurd size in a small file", patch32(patch32(v24, 18, 30000), 22, 30000), true},
        {"one pixel over the bound", patch32(patch32(v24, 18, 8193), 22, 8192), true},
        {"widest possible", patch32(patch32(v24, 18, 0x7FFFFFFF), 22, 0x80000001u), true},
    };
}

}  // namespace kv::test
