// blokkar's pictures of any type Qt reads, told by their content, and the
// fit of a larger picture into 10000 cells.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/bmp_cases.h"
#include "tool_test_support.h"
#include "tools/voxel/bitmap_file.h"
#include "tools/voxel/picture_fit.h"
#include "tools/voxel/voxel_generate.h"

namespace gen {
namespace {

using test::readFile;
using test::runCommand;

// A picture of colours, not only greys, with every pixel different.
QImage colourPicture(int W, int H) {
    QImage img(W, H, QImage::Format_ARGB32);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            img.setPixel(x, y,
                         qRgba((x * 37 + y * 11) % 256, (x * 5 + y * 29) % 256, (x * y) % 256,
                               (x * 7) % 256));
    return img;
}

// A W x H GIF of the greys grey(x, y) with a table of 256 greys. Its codes
// are all single pixels, 9 bits each, the code table cleared before it
// grows to 10-bit codes. Bytes from `pixelsFrom` on are its pixel data.
struct Gif {
    std::string bytes;
    size_t pixelsFrom = 0;
};

template <class F>
Gif greyGif(int W, int H, F grey) {
    Gif gif;
    std::string& out = gif.bytes;
    auto le16 = [&out](int v) { out += {static_cast<char>(v & 255), static_cast<char>(v >> 8)}; };
    out = "GIF89a";
    le16(W), le16(H);
    out += std::string("\xF7\0\0", 3);  // a global table of 256 colours
    for (int g = 0; g < 256; ++g) out += std::string(3, static_cast<char>(g));
    out += ',', le16(0), le16(0), le16(W), le16(H), out += '\0';
    out += '\x08';  // 8-bit codes: clear 256, end 257
    gif.pixelsFrom = out.size();
    std::string codes;
    uint32_t pending = 0;
    int bits = 0;
    auto put = [&](int code) {
        pending |= static_cast<uint32_t>(code) << bits;
        for (bits += 9; bits >= 8; bits -= 8, pending >>= 8) codes += static_cast<char>(pending);
    };
    for (int i = 0; i < W * H; ++i) {
        if (i % 250 == 0) put(256);
        put(grey(i % W, i / W));
    }
    put(257);
    if (bits > 0) codes += static_cast<char>(pending);
    for (size_t i = 0; i < codes.size(); i += 255) {
        const std::string block = codes.substr(i, 255);
        out += static_cast<char>(block.size()) + block;
    }
    out += std::string("\0;", 2);
    return gif;
}

class PictureInput : public test::ScratchTest {
protected:
    VoxelRequest request(const std::string& picture, bool fit = false) {
        VoxelRequest r;
        r.picture = picture;
        r.output = path("out.3ds");
        r.magnitude = "0.4";
        r.levels = 10;
        r.seed = 5;
        r.fit = fit;
        return r;
    }
    std::string sceneOf(const std::string& picture, bool fit = false) {
        generateVoxelScene(request(picture, fit));
        return readFile(path("out.3ds"));
    }
    std::string refusal(const std::string& picture, bool fit) {
        try {
            generateVoxelScene(request(picture, fit));
        } catch (const ToolError& e) {
            return e.what();
        }
        ADD_FAILURE() << picture << " was accepted";
        return {};
    }
};

// The content tells the type, not the name: a PNG named .bmp and a bitmap
// named .png give the same scene too. The PNG's transparency is ignored.
TEST_F(PictureInput, PngAndItsBitmapCopyGiveTheSameSceneWhateverTheirNames) {
    const QImage img = colourPicture(40, 30);
    ASSERT_TRUE(img.save(QString::fromStdString(path("pic.png")), "PNG"));
    ASSERT_TRUE(img.convertToFormat(QImage::Format_RGB888)
                    .save(QString::fromStdString(path("pic.bmp")), "BMP"));
    ASSERT_TRUE(img.save(QString::fromStdString(path("png-named.bmp")), "PNG"));
    ASSERT_TRUE(img.convertToFormat(QImage::Format_RGB888)
                    .save(QString::fromStdString(path("bmp-named.png")), "BMP"));
    const std::string fromBitmap = sceneOf(path("pic.bmp"));
    EXPECT_GT(test::crlfLines(fromBitmap).size(), 1 + 1200u);
    for (const char* name : {"pic.png", "png-named.bmp", "bmp-named.png"})
        EXPECT_EQ(sceneOf(path(name)), fromBitmap) << name;
    // A bitmap read with --fit, within 10000 pixels, is read as without it.
    EXPECT_EQ(sceneOf(path("pic.bmp"), true), fromBitmap);
}

TEST(PictureFit, LargestGridWithinTheLimitKeepingTheAspect) {
    const struct {
        int W, H, w, h;
    } cases[] = {
        {640, 480, 115, 86},
        {480, 640, 86, 115},
        {100, 100, 100, 100},
        {101, 100, 100, 99},
        {200, 100, 140, 70},  // 141 x round(70.5) would be 10011
        {8000, 8000, 100, 100},
        // Long, thin pictures: the widest grid whose corners' x fit their
        // fields is 4998 cells (x from -9996 to 9996), the deepest 5198.
        {20000, 1, 4998, 1},
        {1, 20000, 1, 5198},
        {30000, 3, 4998, 1},
        {100000, 1, 4998, 1},
        {100000, 40, 4998, 2},
        {40, 100000, 2, 5000},
    };
    for (const auto& c : cases) {
        const CellGrid g = fitSize(c.W, c.H, 10000);
        EXPECT_EQ(g.W, c.w) << c.W << " x " << c.H;
        EXPECT_EQ(g.H, c.h) << c.W << " x " << c.H;
    }
}

// Rows of greys as a picture.
struct GreyRows : kv::PictureRows {
    GreyRows(int width, std::vector<uint32_t> greys)
        : PictureRows(width, static_cast<int>(greys.size()) / width), greys_(std::move(greys)) {}
    void row(int32_t j, uint32_t* out) const override {
        for (int32_t i = 0; i < W; ++i) out[i] = greys_[static_cast<size_t>(j * W + i)] * 0x010101u;
    }
    std::vector<uint32_t> greys_;
};

TEST(PictureFit, CellsAreAreaMeansOfTheirPartOfThePicture) {
    // 0, 30, 90 into two cells: [0, 1.5) holds 0 and half of 30, [1.5, 3)
    // the other half and 90.
    GreyMap m = shrunkGreyMap(GreyRows(3, {0, 30, 90}), {2, 1});
    EXPECT_EQ(m.g, (std::vector<uint8_t>{10, 70, 70, 10, 70, 70}));
    // Two columns and two rows into one cell: a mean of 0.5 rounds up.
    m = shrunkGreyMap(GreyRows(2, {0, 0, 0, 2}), {1, 1});
    EXPECT_EQ(m.at(0, 0), 1);
    // Red and black: (255 + 0) / 2 / 3 = 42.5, rounded up.
    struct RedAndBlack : kv::PictureRows {
        RedAndBlack() : PictureRows(2, 1) {}
        void row(int32_t, uint32_t* out) const override { out[0] = 0x0000FF, out[1] = 0; }
    };
    EXPECT_EQ(shrunkGreyMap(RedAndBlack(), {1, 1}).at(0, 0), 43);
    // Across rows as across columns: 3 rows into 2.
    m = shrunkGreyMap(GreyRows(1, {0, 30, 90}), {1, 2});
    EXPECT_EQ(m.at(0, 0), 10);
    EXPECT_EQ(m.at(0, 1), 70);
}

// A 640 x 480 photo as JPEG: the command line reads it through Qt's image
// plugins, refuses it as too large without --fit, and fits it with --fit.
TEST_F(PictureInput, FitShrinksAPhotoTo115By86CellsWithoutFitItIsRefused) {
    QImage photo(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) photo.setPixel(x, y, qRgb(x * 255 / 639, y * 255 / 479, 128));
    ASSERT_TRUE(photo.save(QString::fromStdString(path("photo.jpg")), "JPEG"));
    const std::string command = std::string(KV_BLOKKAR_BIN) + " --input " + path("photo.jpg") +
                                " --output " + path("out.3ds");
    std::string out;
    EXPECT_EQ(runCommand(command, &out), 1);
    EXPECT_EQ(out, std::string("blokkar: ") + kBitmapTooLarge + "\n");
    EXPECT_FALSE(std::filesystem::exists(path("out.3ds")));

    EXPECT_EQ(runCommand(command + " --fit --magnitude 0", &out), 0) << out;
    EXPECT_EQ(out,
              "blokkar: fitted the picture of 640 x 480 pixels to 115 x 86 cells\n"
              "blokkar: wrote " +
                  path("out.3ds") + " (9890 polygons)\n");
    // The grid: 115 cells of 4 across from x = -232, 86 deep from z = 228.
    const auto lines = test::crlfLines(readFile(path("out.3ds")));
    double xMin = 1e9, xMax = -1e9, zMin = 1e9, zMax = -1e9;
    for (const std::string& line : lines) {
        if (line.size() != 120) continue;
        for (int corner = 0; corner < 4; ++corner) {
            const double x = std::stod(line.substr(corner * 30, 10)),
                         z = std::stod(line.substr(corner * 30 + 20, 10));
            xMin = std::min(xMin, x), xMax = std::max(xMax, x), zMin = std::min(zMin, z),
            zMax = std::max(zMax, z);
        }
    }
    EXPECT_EQ(xMax - xMin, 4 * 115);
    EXPECT_EQ(zMax - zMin, 4 * 86);
    EXPECT_NEAR((xMax - xMin) / (zMax - zMin), 640.0 / 480.0, 1.0 / 86);
}

// A picture's size is read from its header and checked before its pixels
// are decoded: a portable greymap that claims 9000 x 9000 pixels and holds
// a few bytes is refused as too large, with --fit as beyond any loader.
TEST_F(PictureInput, SizeIsCheckedBeforeDecoding) {
    test::writeFile(path("huge.pgm"), "P5\n9000 9000\n255\n" + std::string(16, '\x40'));
    EXPECT_EQ(refusal(path("huge.pgm"), false), kBitmapTooLarge);
    const std::string beyond = refusal(path("huge.pgm"), true);
    EXPECT_EQ(beyond,
              "The input picture is too large, at most 64 megapixels are read, even to fit.");
    test::writeFile(
        path("huge.bmp"),
        kv::test::patch32(kv::test::patch32(kv::test::validBmp24(), 18, 9000), 22, 9000));
    EXPECT_EQ(refusal(path("huge.bmp"), true), beyond);
}

TEST_F(PictureInput, UnreadablePicturesAreRefusedWithTheirReason) {
    ASSERT_TRUE(colourPicture(40, 30).save(QString::fromStdString(path("whole.png")), "PNG"));
    const std::string png = readFile(path("whole.png"));
    test::writeFile(path("cut.png"), png.substr(0, png.size() / 2));
    test::writeFile(path("text.png"), "not a picture");
    // A PNG is a picture, not a bitmap; a file of no type known is neither.
    const struct {
        const char *name, *kind;
        std::string says;
    } cases[] = {
        {"cut.png", "picture", "the picture cannot be decoded"},
        {"text.png", "bitmap",
         "not a picture of a type that can be read (BMP, PNG, JPEG, GIF, ...)"},
        {"missing.png", "bitmap", "File not found"},
    };
    for (const auto& c : cases) {
        const std::string says = refusal(path(c.name), true);
        EXPECT_EQ(
            says.rfind(
                std::string("Cannot read the ") + c.kind + " '" + path(c.name) + "': " + c.says, 0),
            0u)
            << says;
    }
}

}  // namespace
}  // namespace gen

namespace gen {
namespace {

// A JPEG or GIF whose data is cut short is refused, as a PNG cut short is,
// rather than read with the reader's fill (libjpeg's grey, the GIF's
// background) in place of the pixels missing; whole ones are read.
TEST_F(PictureInput, PicturesWhoseDataIsCutShortAreRefused) {
    ASSERT_TRUE(colourPicture(100, 100).save(QString::fromStdString(path("whole.jpg")), "JPEG"));
    const std::string jpeg = readFile(path("whole.jpg"));
    ASSERT_GT(jpeg.size(), 3000u);
    const Gif gif = greyGif(100, 100, [](int x, int y) { return (x * 3 + y * 7) % 256; });
    const struct {
        const char* name;
        std::string bytes;
        std::string says;  // empty: read
    } cases[] = {
        {"whole.jpg", jpeg, ""},
        {"cut.jpg", jpeg.substr(0, 1500), "its data is damaged: Premature end of JPEG file"},
        {"whole.gif", gif.bytes, ""},
        {"no-pixels.gif", gif.bytes.substr(0, gif.pixelsFrom),
         "its data is damaged: the file ends within its picture"},
        {"half.gif", gif.bytes.substr(0, gif.bytes.size() / 2),
         "its data is damaged: the file ends within its picture"},
    };
    for (const auto& c : cases) {
        test::writeFile(path(c.name), c.bytes);
        for (bool fit : {false, true}) {
            std::filesystem::remove(path("out.3ds"));
            if (c.says.empty()) {
                EXPECT_NO_THROW(generateVoxelScene(request(path(c.name), fit))) << c.name;
                const auto lines = test::crlfLines(readFile(path("out.3ds")));
                EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                        [](const std::string& l) { return l.size() == 120; }),
                          10000)
                    << c.name;
                continue;
            }
            EXPECT_EQ(refusal(path(c.name), fit),
                      "Cannot read the picture '" + path(c.name) + "': " + c.says);
            EXPECT_FALSE(std::filesystem::exists(path("out.3ds"))) << c.name;
        }
    }
    // The whole GIF's greys are those it holds: the scene of its bitmap copy.
    test::writeGreyBitmap(path("gif.bmp"), 100, 100,
                          [](int x, int y) { return (x * 3 + y * 7) % 256; });
    EXPECT_EQ(sceneOf(path("whole.gif")), sceneOf(path("gif.bmp")));
}

}  // namespace
}  // namespace gen

namespace gen {
namespace {

// A long, thin picture is fitted to a grid the scene can hold, which is
// then written, not refused as too wide or too tall.
TEST_F(PictureInput, FitKeepsLongThinPicturesWithinTheScenesFields) {
    const struct {
        int W, H, w, h;
    } cases[] = {{100000, 1, 4998, 1}, {100000, 40, 4998, 2}, {1, 100000, 1, 5198}};
    for (const auto& c : cases) {
        const std::string picture = test::writeGreyBitmap(
            path("thin.bmp"), c.W, c.H, [](int x, int y) { return (x + y) % 256; });
        const VoxelOutcome done = generateVoxelScene(request(picture, true));
        EXPECT_EQ(done.cellsW, c.w) << c.W << " x " << c.H;
        EXPECT_EQ(done.cellsH, c.h) << c.W << " x " << c.H;
        EXPECT_EQ(done.quads, c.w * c.h) << c.W << " x " << c.H;
        const auto lines = test::crlfLines(readFile(path("out.3ds")));
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.size() == 120; }),
                  c.w * c.h)
            << c.W << " x " << c.H;
    }
}

}  // namespace
}  // namespace gen

namespace gen {
namespace {

// --fit reads a picture of 64 megapixels, the most any loader reads, of
// 32-bit pixels (256 MB) through Qt's reader too: 8192 x 8192 as a PNG.
TEST_F(PictureInput, FitReadsAPngOf64Megapixels) {
    {
        QImage big(8192, 8192, QImage::Format_RGB32);
        big.fill(qRgb(30, 60, 90));
        for (int y = 0; y < 8192; y += 64) big.setPixel(y, y, qRgb(255, 255, 255));
        ASSERT_TRUE(big.save(QString::fromStdString(path("big.png")), "PNG"));
    }
    const VoxelOutcome done = generateVoxelScene(request(path("big.png"), true));
    EXPECT_EQ(done.pictureW, 8192);
    EXPECT_EQ(done.pictureH, 8192);
    EXPECT_EQ(done.cellsW, 100);
    EXPECT_EQ(done.cellsH, 100);
    EXPECT_EQ(done.quads, 10000);
}

}  // namespace
}  // namespace gen
