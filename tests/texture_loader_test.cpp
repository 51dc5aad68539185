#include "images/texture_loader.h"

#include <gtest/gtest.h>

#include <set>

#include "allocation_counter.h"
#include "images/bmp_into_block.h"
#include "images/image_loader.h"
#include "images/resample.h"
#include "images/swapcolor.h"
#include "render/scene_install.h"
#include "scene/scene_host.h"
#include "scene/scene_reader.h"
#include "shell/headless/headless_host.h"
#include "tests/image_files.h"

namespace kv::test {
namespace {

// A PAT file of `length` bytes: a header of `header` bytes, then pixels
// of bpp bytes whose red, green and blue are given by px(k).
std::string patBytes(size_t length, size_t header, size_t bpp,
                     const std::function<uint32_t(size_t)>& px) {
    std::string out(header, 'h');
    for (size_t k = 0; out.size() < length; ++k) {
        const uint32_t c = px(k);
        out += static_cast<char>(c >> 16);
        out += static_cast<char>(c >> 8);
        out += static_cast<char>(c);
        if (bpp == 4) out += '\x7F';
    }
    return out.substr(0, length);
}

uint32_t pixelNumber(size_t k) { return static_cast<uint32_t>(k * 7 % 0xFFFFFF); }

std::unique_ptr<texture> filled(uint32_t v) {
    auto t = std::make_unique<texture>();
    t->fill(v);
    return t;
}

TEST(TexturePat, ThreeBytesPerPixelFillsTheSlot) {
    writeFile("tex_123.pat", patBytes(196645, 37, 3, [](size_t) { return 0x010203u; }));
    auto t = filled(0);
    RecordingReporter rep;
    loadtexture(*t, "tex_123.pat", rep);
    for (int u = 0; u < 256; ++u)
        for (int v = 0; v < 256; ++v) ASSERT_EQ((*t)[u][v], 0x010203u);
    EXPECT_EQ(rep.log, std::vector<std::string>{"Loaded: tex_123.pat"});
    EXPECT_EQ(rep.captions,
              (std::vector<std::string>{"Loading Texture : tex_123.pat", "Loading..."}));
    EXPECT_EQ(rep.labels, std::vector<std::string>{"Loading: tex_123.pat"});
    EXPECT_EQ(rep.positions, (std::vector<int>{0, 0, 32, 64, 96, 128, 160, 192, 224}));
    EXPECT_EQ(rep.shown, 1);
    EXPECT_EQ(rep.hidden, 1);
}

TEST(TexturePat, LengthAbove262000MeansFourBytesPerPixel) {
    // The same pixels read with the two layouts: 262000 bytes is still the
    // 3-byte layout (37-byte header), 262001 the 4-byte one (36 bytes).
    struct Case {
        size_t length, header, bpp;
    };
    for (const Case& c : {Case{262000, 37, 3}, Case{262001, 36, 4}, Case{262180, 36, 4}}) {
        writeFile("tex_len.pat", patBytes(c.length, c.header, c.bpp, pixelNumber));
        auto t = filled(0);
        try {
            load(*t, "tex_len.pat", silentReporter());
        } catch (const InputError&) {
            // 262001 bytes is short of 36 + 4 x 65536: the rows read stay.
        }
        EXPECT_EQ((*t)[0][0], pixelNumber(0)) << c.length;
        EXPECT_EQ((*t)[1][0], pixelNumber(1)) << c.length;
        EXPECT_EQ((*t)[0][1], pixelNumber(256)) << c.length;  // the 257th pixel
        EXPECT_EQ((*t)[255][200], pixelNumber(200 * 256 + 255)) << c.length;
    }
}

TEST(TexturePat, MissingOrShortFileIsAnInputError) {
    auto t = filled(0x0F0F0F);
    RecordingReporter rep;
    EXPECT_THROW(load(*t, "tex_missing.pat", rep), InputError);
    EXPECT_EQ(rep.hidden, 1);  // the window does not stay up
    EXPECT_EQ((*t)[0][0], 0x0F0F0Fu);

    // 37 + 300 full pixels and a part of one more.
    writeFile("tex_short.pat", patBytes(37 + 300 * 3 + 2, 37, 3, [](size_t) { return 0x0A0B0Cu; }));
    try {
        loadtexture(*t, "tex_short.pat", rep);
        ADD_FAILURE() << "a short PAT file must raise an input error";
    } catch (const InputError& e) {
        EXPECT_STREQ(e.what(), "Read beyond end of file");
    }
    EXPECT_EQ((*t)[299 % 256][299 / 256], 0x0A0B0Cu);  // read before the error
    EXPECT_EQ((*t)[300 % 256][300 / 256], 0x0F0F0Fu);  // the partial pixel is not
    EXPECT_TRUE(rep.log.empty());
}

TEST(TextureLoad, OnlyPatBmpAndJpgEndingsLoad) {
    writeFile("tex_red.bmp", bmp24(256, 256, [](int, int) { return 0xFF0000u; }));
    for (const char* name : {"tex_red.jpeg", "tex_red.jpe", "tex_red.png", "tex_red.bm"}) {
        writeFile(name, readFile("tex_red.bmp"));
        auto t = filled(0x445566);
        RecordingReporter rep;
        loadtexture(*t, name, rep);
        EXPECT_EQ((*t)[10][10], 0x445566u) << name;
        EXPECT_TRUE(rep.messages.empty()) << name;
        EXPECT_TRUE(rep.log.empty()) << name;
    }
}

TEST(TextureLoad, BmpOfTextureSizeIsCopiedAsFramePixels) {
    // Pure red stays pure red; texel [u][v] comes from column u, row v.
    writeFile("tex_uv.BMP", bmp24(256, 256, [](int x, int y) {
                  return x == 3 && y == 200 ? 0xFF0000u : static_cast<uint32_t>(x << 8 | y);
              }));
    auto t = filled(0);
    RecordingReporter rep;
    loadtexture(*t, "tex_uv.BMP", rep);  // the ending in any case
    EXPECT_EQ((*t)[3][200], 0x00FF0000u);
    EXPECT_EQ((*t)[200][3], 0x00C803u);
    EXPECT_EQ((*t)[255][0], 0x00FF00u);
    EXPECT_EQ(std::count(rep.labels.begin(), rep.labels.end(), "Resizing :"), 0);
    EXPECT_EQ(rep.labels,
              (std::vector<std::string>{"Transfering pixels 1:", "Transfering Pixels 2:"}));
    EXPECT_EQ(rep.log, (std::vector<std::string>{"Loading : tex_uv.BMP", "Load Successful"}));
}

TEST(TextureLoad, OtherSizesAreResampledTo256) {
    // A 128 x 128 BMP is enlarged bilinearly; a 512 x 512 JPEG reduced by
    // boxes. Either way the slot holds the resampler's result.
    writeFile("tex_small.bmp",
              bmp24(128, 128, [](int x, int y) { return static_cast<uint32_t>(x << 16 | y); }));
    writeJpeg("tex_big.jpg", 512, 512, [](int x, int y) { return gradient(x / 3, y / 4); });
    for (const char* name : {"tex_small.bmp", "tex_big.jpg"}) {
        TRawImage expected;
        ASSERT_TRUE(loadBMPJPEG(expected, name, false, silentReporter()));
        ResizeRI(expected, 256, 256);
        auto t = filled(0);
        RecordingReporter rep;
        loadtexture(*t, name, rep);
        for (int v = 0; v < 256; ++v)
            for (int u = 0; u < 256; ++u)
                ASSERT_EQ((*t)[u][v], swapcolor(expected.P[v * 256 + u])) << name;
        EXPECT_EQ(rep.labels, (std::vector<std::string>{
                                  "Transfering pixels 1:", "Resizing :", "Transfering Pixels 2:"}));
        EXPECT_EQ(rep.maxima, (std::vector<int>{100, 100, 255}));
    }
}

// A run-length coded bitmap of 1,048,576 x 16 pixels whose odd rows hold
// runs of 255 pixels in six colours by turns, 255 pixels apart, and whose
// even rows are skipped: few enough bytes to be read from its runs, and
// boxes of the texture size that differ.
std::string sparsePattern() {
    const int w = 1 << 20;
    std::string stream;
    for (int row = 0, k = 0; row < 16; ++row) {
        for (int x = 0; row % 2 == 1 && x + 511 <= w; x += 510)
            stream += {static_cast<char>(255),
                       static_cast<char>(k++ % 6),
                       0,
                       2,
                       static_cast<char>(255),
                       0};
        stream += {0, 0};
    }
    return bmpBytes(w, 16, 8, {0x102030, 0xF0E0D0, 0x00FF00, 0x808080, 0x0000FF, 0xFFFF00},
                    stream + '\0' + '\1', 1);
}

// The texture the platform reader's whole picture gives, resampled.
std::unique_ptr<texture> textureOfWhole(const std::string& text) {
    const PictureRowsPtr whole =
        decodeIntoBlock(std::vector<unsigned char>(text.begin(), text.end()));
    if (!whole) return nullptr;
    TRawImage image;
    image.MX = whole->W;
    image.MY = whole->H;
    image.P = whole->ownBlock();
    for (int32_t j = 0; j < whole->H; ++j)
        whole->row(j, image.P.get() + static_cast<size_t>(j) * whole->W);
    if (!ResizeRI(image, 256, 256)) return nullptr;
    auto t = std::make_unique<texture>();
    for (int v = 0; v < 256; ++v)
        for (int u = 0; u < 256; ++u) (*t)[u][v] = swapcolor(image.P[v * 256 + u]);
    return t;
}

// Bitmaps that claim far more pixels than their files hold (the 76-byte
// one claims 33,554,432 x 2 pixels, 256 MB whole) become textures straight
// from their runs: no allocation comes near the whole picture, and the
// texture is the one the whole picture, decoded by the platform reader and
// resampled, gives. The reporting is as for any picture resampled.
TEST(TextureLoad, ClaimedHugeRunLengthBitmapCostsWhatTheTextureNeeds) {
    for (const std::string& text : {claimedHugeRle(), sparsePattern()}) {
        const std::string file = writeFile("tex_claimed_huge.bmp", text);
        auto t = filled(0);
        RecordingReporter rep;
        largestAllocation = 0;
        countingAllocations = true;
        loadtexture(*t, file, rep);
        countingAllocations = false;
        EXPECT_LE(largestAllocation.load(), std::max<size_t>(text.size(), 256 * 256 * 4));
        EXPECT_EQ(rep.labels, (std::vector<std::string>{
                                  "Transfering pixels 1:", "Resizing :", "Transfering Pixels 2:"}));
        EXPECT_EQ(rep.log, (std::vector<std::string>{"Loading : " + file, "Load Successful"}));
        const auto expected = textureOfWhole(text);
        ASSERT_TRUE(expected);
        EXPECT_TRUE(std::equal(t->row(0), t->row(0) + 256 * 256, expected->row(0)));
    }
    const auto pattern = textureOfWhole(sparsePattern());
    const std::set<uint32_t> colours(pattern->row(0), pattern->row(0) + 256 * 256);
    EXPECT_GT(colours.size(), 20u);  // the pattern's boxes differ
}

TEST(TextureLoad, BrokenPictureKeepsTheSlot) {
    writeFile("tex_broken.jpg", "\xFF\xD8\xFF\xE0 not really");
    auto t = filled(0x778899);
    RecordingReporter rep;
    loadtexture(*t, "tex_broken.jpg", rep);
    EXPECT_EQ((*t)[0][0], 0x778899u);
    EXPECT_EQ((*t)[255][255], 0x778899u);
    EXPECT_EQ(rep.messages, std::vector<std::string>{"Error Loading tex_broken.jpg!"});
    EXPECT_EQ(rep.hidden, 1);
}

TEST(TextureLoad, SceneTextureGroupsFillTheirSlots) {
    // A BMP, a JPEG and a PAT group through the headless host; then a
    // scene with a missing PAT ends its load with the input error at that
    // group's line, and the slots keep the scene read before.
    writeFile("tex_scene.bmp", bmp24(256, 256, [](int, int) { return 0xFF0000u; }));
    writeJpeg("tex_scene.jpg", 256, 256, [](int, int) { return 0x00FF00u; });
    writeFile("tex_scene.pat", patBytes(196645, 37, 3, [](size_t) { return 0x0000FFu; }));
    writeFile("tex_scene.3ds",
              "0 0 10\r\ntex_scene.bmp (0)\r\ntex_scene.jpg (0)\r\ntex_scene.pat (0)\r\n");
    writeFile("tex_missing.3ds",
              "0 0 10\r\ntex_scene.pat (0)\r\ntex_scene.bmp (0)\r\ntex_scene_missing.pat (0)\r\n");
    auto s = makeState();
    Log log("tex_scene.log");
    ASSERT_TRUE(log.start());
    HeadlessHost host(*s, log);
    Open3ds(*s, "tex_scene.3ds", host);
    EXPECT_EQ(s->u, 3);
    EXPECT_EQ(s->b[1][7][9], 0xFF0000u);
    EXPECT_EQ(s->b[2][7][9] & 0xF0F0F0, 0x00F000u);  // JPEG: close to pure green
    EXPECT_EQ(s->b[3][7][9], 0x0000FFu);
    try {
        Open3ds(*s, "tex_missing.3ds", host);
        ADD_FAILURE() << "a missing PAT file must end the load";
    } catch (const InputError& e) {
        EXPECT_STREQ(e.what(), "File not found");
        EXPECT_EQ(e.where(), "tex_missing.3ds, line 4");
    }
    EXPECT_EQ(s->u, 3);
    EXPECT_EQ(s->b[1][7][9], 0xFF0000u);
    EXPECT_EQ(s->b[3][7][9], 0x0000FFu);
    const std::string logText = readFile("tex_scene.log");
    EXPECT_NE(logText.find("Loading : tex_scene.bmp\r\nLoad Successful\r\n"), std::string::npos);
    EXPECT_NE(logText.find("Loaded: tex_scene.pat\r\n"), std::string::npos);
}

}  // namespace
}  // namespace kv::test
