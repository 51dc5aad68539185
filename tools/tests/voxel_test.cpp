/*
 * Tests the relief generator, which turns a bitmap into a text scene with one quad per pixel. The
 * Voxel tests go through files: the fixture saves a grey picture, generateVoxelScene reads it and
 * writes the scene, and the tests compare its lines or the refusal text. The Relief and GreyMap
 * tests check the steps in memory: colours become greys, and greys become corner heights and
 * bands. In the scene the quads are grouped by band, brightest first, each group under a random
 * colour that depends on the seed.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/bmp_cases.h"
#include "tool_test_support.h"
#include "tools/voxel/bitmap_file.h"
#include "tools/voxel/relief.h"
#include "tools/voxel/relief_text.h"
#include "tools/voxel/voxel_generate.h"
#include "tools/voxel/voxel_window.h"

namespace gen {
namespace {

using test::crlfLines;
using test::maskColours;
using test::readFile;

// A grey map built straight from a table of greys, row by row.
GreyMap mapOf(int W, int H, int grey) {
    GreyMap m;
    m.W = W;
    m.H = H;
    // W x H pixels have (W + 1) x (H + 1) grid corners, so the map holds one extra column and row.
    // The cast comes first so that the product is formed in size_t.
    m.g.assign(static_cast<size_t>(W + 1) * (H + 1), static_cast<uint8_t>(grey));
    return m;
}

class Voxel : public test::ScratchTest {
protected:
    // Each call rewrites pic.bmp, so a request made earlier in the same test then refers to the
    // new picture. The seed is fixed at 1, which makes equal pictures give equal files.
    template <class F>
    VoxelRequest request(int W, int H, F grey, const char* magnitude = "0.4", int levels = 4) {
        VoxelRequest r;
        r.picture = test::writeGreyBitmap(path("pic.bmp"), W, H, grey);
        r.output = path("out.3ds");
        r.magnitude = magnitude;
        r.levels = levels;
        r.seed = 1;
        return r;
    }
    // The refusal text of a request, checking that nothing was written.
    std::string refusal(const VoxelRequest& r) {
        // This works only while no output exists: an older scene would fail the check even if the
        // generator left it alone.
        try {
            generateVoxelScene(r);
        } catch (const ToolError& e) {
            EXPECT_FALSE(std::filesystem::exists(r.output))
                << "a refused request wrote " << r.output;
            return e.what();
        }
        ADD_FAILURE() << "the request was not refused";
        return {};
    }
};

TEST_F(Voxel, TwoPixelPictureGivesTheWorkedExampleByteForByte) {
    // A cell is 4 units wide, so two pixels span x from -4 to 4, and white is 255 * 0.4 = 102
    // high. The white pixel is in the higher band and comes first, though it lies on the right.
    // The black pixel's right corners take the height of its white neighbour, so its quad slopes
    // from 0 to 102.
    const VoxelRequest r = request(2, 1, [](int x, int) { return x == 0 ? 0 : 255; });
    EXPECT_EQ(generateVoxelScene(r).quads, 2);
    EXPECT_EQ(maskColours(readFile(r.output)),
              "0 0 400\r\n"
              "//R G B (1)\r\n"
              "     0.000   102.000   396.000     4.000   102.000   396.000"
              "     0.000   102.000   400.000     4.000   102.000   400.000\r\n"
              "//R G B (1)\r\n"
              "    -4.000     0.000   396.000     0.000   102.000   396.000"
              "    -4.000     0.000   400.000     0.000   102.000   400.000\r\n");
}

TEST_F(Voxel, ColoursAreRandomWithinRangeAndFollowTheSeed) {
    VoxelRequest r = request(16, 16, [](int x, int y) { return (x * 16 + y) % 256; });
    generateVoxelScene(r);
    const std::string first = readFile(r.output);
    generateVoxelScene(r);
    EXPECT_EQ(readFile(r.output), first) << "the same seed gave other colours";
    r.seed = 2;
    generateVoxelScene(r);
    const std::string other = readFile(r.output);
    EXPECT_NE(other, first);
    EXPECT_EQ(maskColours(other), maskColours(first)) << "the seed changed the geometry";
    std::set<int> seen;
    const std::regex header("//([0-9]+) ([0-9]+) ([0-9]+) \\(");
    // Each scene ends with a line break, so joining the two merges no lines.
    for (const std::string& line : crlfLines(other + first)) {
        std::smatch m;
        if (!std::regex_search(line, m, header)) continue;
        for (int i = 1; i <= 3; ++i) seen.insert(std::stoi(m[i]));
    }
    EXPECT_GE(*seen.begin(), 0);
    EXPECT_LE(*seen.rbegin(), 254);
    // The picture holds every grey once, which makes five bands with Levels 4; two scenes then
    // give 30 colour components, enough for more than ten different values despite repeats.
    EXPECT_GT(seen.size(), 10u);
}

TEST_F(Voxel, TenThousandPixelsAreAcceptedOneRowMoreIsRefused) {
    VoxelRequest r = request(100, 100, [](int x, int y) { return x + y; });
    EXPECT_EQ(generateVoxelScene(r).quads, 10000);
    const auto lines = crlfLines(readFile(r.output));
    EXPECT_EQ(lines.size(), 1 + 4 + 10000u);  // greys 0..198 fill bands 0..3 with Levels 4

    // The planted file shows that a refusal keeps an older scene. The refusal helper cannot serve
    // here, as it demands that no output exists.
    test::writeFile(r.output, "an older scene");
    r = request(100, 101, [](int, int) { return 0; });
    try {
        generateVoxelScene(r);
        FAIL() << "100 x 101 was accepted";
    } catch (const ToolError& e) {
        EXPECT_STREQ(e.what(), kBitmapTooLarge);
    }
    EXPECT_EQ(readFile(r.output), "an older scene");
}

TEST(Relief, GridExtentsForEvenAndOddSizes) {
    // The grid starts (size + 1) / 2 cells of 4 units before the centre, which is 0 for x and 400
    // for z. Size 63 gives 32 cells, so x runs from -128 to -128 + 63 * 4 = 124, and z from 272 to
    // 524. These are whole numbers, so exact comparison of doubles works.
    struct Case {
        int size;
        double xMin, xMax, zMin, zMax;
    } cases[] = {{64, -128, 128, 272, 528}, {63, -128, 124, 272, 524}, {1, -4, 0, 396, 400}};
    for (const Case& c : cases) {
        const Relief relief = buildRelief(mapOf(c.size, c.size, 7), 0.4, 4);
        ASSERT_EQ(relief.size(), static_cast<size_t>(c.size * c.size));
        // Quads run row by row, with corner 0 at the lowest x and z and corner 3 at the highest,
        // so these points are opposite ends of the grid.
        const GridPoint first = relief.corner(0, 0), last = relief.corner(relief.size() - 1, 3);
        EXPECT_EQ(relief.x(first.column), c.xMin) << c.size;
        EXPECT_EQ(relief.z(first.row), c.zMin) << c.size;
        EXPECT_EQ(relief.x(last.column), c.xMax) << c.size;
        EXPECT_EQ(relief.z(last.row), c.zMax) << c.size;
    }
}

TEST(Relief, CornersFollowTheExtendedGreyMap) {
    GreyMap m = mapOf(2, 2, 0);
    auto set = [&m](int x, int y, int g) {
        // The row length is W + 1 = 3, not the picture's width.
        m.g[static_cast<size_t>(y) * 3 + x] = static_cast<uint8_t>(g);
    };
    set(0, 0, 10), set(1, 0, 20), set(0, 1, 30), set(1, 1, 40);
    set(2, 0, 20), set(2, 1, 40), set(0, 2, 30), set(1, 2, 40), set(2, 2, 40);
    const Relief relief = buildRelief(m, 1.0, 4);
    ASSERT_EQ(relief.size(), 4u);
    // Corners run (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1), and at Magnitude 1.0 a height
    // equals its grey. Quad 1 has no pixel to its right, so the extra column repeats its own
    // greys: 20, 20, 40, 40.
    const double heights[4][4] = {
        {10, 20, 30, 40}, {20, 20, 40, 40}, {30, 40, 30, 40}, {40, 40, 40, 40}};
    for (size_t q = 0; q < 4; ++q)
        for (int corner = 0; corner < 4; ++corner)
            EXPECT_EQ(relief.height(relief.grey(relief.corner(q, corner))), heights[q][corner])
                << q << " " << corner;
}

TEST(Relief, BandTableForEveryLevels) {
    // Levels: step, lowest grey of the top band (which is band L).
    const int table[11][2] = {{0, 0},    {255, 255}, {127, 254}, {85, 255}, {63, 252}, {51, 255},
                              {42, 252}, {36, 252},  {31, 248},  {28, 252}, {25, 250}};
    // The step is 255 / L in whole numbers, and a grey divided by it gives the band. For Levels 4
    // the step is 63, so grey 251 is in band 3 and 252 to 255 are in band 4. That makes L + 1
    // bands, 0 to L; rounding the step down opens no further band for these L.
    for (int L = 1; L <= 10; ++L) {
        EXPECT_EQ(bandStep(L), table[L][0]) << L;
        std::set<int> bands;
        int topFrom = 256;
        for (int g = 0; g < 256; ++g) {
            const int band = g / bandStep(L);
            bands.insert(band);
            if (band == L) topFrom = std::min(topFrom, g);
        }
        EXPECT_EQ(bands.size(), static_cast<size_t>(L + 1)) << L;
        EXPECT_EQ(*bands.rbegin(), L) << L;
        EXPECT_EQ(topFrom, table[L][1]) << L;
    }
}

TEST_F(Voxel, LevelsOutsideOneToTenAreRefusedFirst) {
    for (int levels : {0, -1, 11, 100}) {
        // The magnitude and the picture are bad too, so getting the Levels text shows that Levels
        // is checked before them.
        VoxelRequest r = request(
            2, 2, [](int, int) { return 0; }, "not a number", levels);
        r.picture = path("missing.bmp");
        const std::string text = refusal(r);
        EXPECT_NE(text.find("Levels must be a whole number from 1 to 10"), std::string::npos)
            << text;
    }
}

TEST_F(Voxel, BlackAndWhitePicturesGiveOneGroup) {
    struct Case {
        int grey, levels;
        const char* height;
    } cases[] = {{0, 4, "     0.000"}, {255, 4, "   102.000"}, {255, 10, "   102.000"}};
    for (const Case& c : cases) {
        const VoxelRequest r = request(
            3, 2, [&c](int, int) { return c.grey; }, "0.4", c.levels);
        generateVoxelScene(r);
        const auto lines = crlfLines(maskColours(readFile(r.output)));
        ASSERT_EQ(lines.size(), 1 + 1 + 6u) << c.grey;
        EXPECT_EQ(lines[1], "//R G B (6)");
        // Characters 10 to 19 are the line's second number, the height of the first corner.
        EXPECT_EQ(lines[2].substr(10, 10), c.height);
    }
}

TEST_F(Voxel, LevelsTenKeepsToTenGroups) {
    // Each grey occurs once. The step is 25, so bands 0 to 9 hold 25 greys each and band 10 the
    // six from 250 to 255. That eleventh group joins band 9, which makes 31 quads.
    VoxelRequest r = request(
        16, 16, [](int x, int y) { return y * 16 + x; }, "0.4", 10);
    generateVoxelScene(r);
    const auto lines = crlfLines(maskColours(readFile(r.output)));
    std::vector<std::string> headers;
    for (const auto& l : lines)
        if (l.rfind("//", 0) == 0) headers.push_back(l);
    ASSERT_EQ(headers.size(), 10u);
    EXPECT_EQ(headers.front(), "//R G B (31)");  // greys 225..255: band 9 with the top band
    EXPECT_EQ(headers.back(), "//R G B (25)");   // greys 0..24

    // Without every band in use the bands stay as they are.
    Relief relief = buildRelief(mapOf(2, 1, 255), 0.4, 10);
    // Both quads start in band 10; moving one to band 0 leaves two of the eleven bands in use, so
    // nothing is merged.
    relief.bands[1] = 0;
    EXPECT_FALSE(mergeEleventhBand(relief));
    EXPECT_EQ(relief.bands, (std::vector<uint8_t>{10, 0}));
}

TEST_F(Voxel, MagnitudeZeroIsFlatAndNegativeTurnsTheRelief) {
    for (const char* magnitude : {"0", "-0.4", " 1e-1"}) {
        const VoxelRequest r = request(
            2, 1, [](int x, int) { return x == 0 ? 0 : 255; }, magnitude);
        generateVoxelScene(r);
        const auto lines = crlfLines(readFile(r.output));
        ASSERT_EQ(lines.size(), 5u);
        // The text " 1e-1" starts with a blank, so it takes the last choice: 255 * 0.1 = 25.5.
        const std::string expected = std::string(magnitude) == "0" ? "     0.000"
                                     : magnitude[0] == '-'         ? "  -102.000"
                                                                   : "    25.500";
        EXPECT_EQ(lines[2].substr(10, 10), expected) << magnitude;
        // Black times a negative Magnitude is a negative zero, written with its sign.
        const std::string black = magnitude[0] == '-' ? "    -0.000" : "     0.000";
        EXPECT_EQ(lines[4].substr(10, 10), black) << magnitude;
    }
}

TEST_F(Voxel, MagnitudeThatIsNotANumberIsRefused) {
    // A blank after the number is refused, although one before it is accepted.
    for (const char* magnitude : {"", "abc", "0,4", "0.4 ", "0.4x"}) {
        const VoxelRequest r = request(
            2, 1, [](int, int) { return 9; }, magnitude);
        EXPECT_THROW(generateVoxelScene(r), MagnitudeError) << magnitude;
        EXPECT_EQ(refusal(r), kNotANumber) << magnitude;
    }
}

TEST_F(Voxel, NumbersThatWouldNotFitTheirFieldAreRefused) {
    // A number may use nine characters of its field of ten. 255 * 392.15 = 99998.250 takes nine,
    // while 255 * 392.2 = 100011.000 takes ten and is refused. The minus sign costs a character,
    // so negative heights stop below 10000: -39.2 gives -9996.000. Black stays at 0 under any
    // factor, so the limit depends on the greys in the picture.
    struct Case {
        int grey;
        const char* magnitude;
        bool fits;
    } cases[] = {{255, "392.15", true}, {255, "392.2", false}, {255, "-39.2", true},
                 {255, "-39.3", false}, {0, "1e6", true},      {100, "999.99999", true},
                 {100, "1000", false}};
    for (const Case& c : cases) {
        const VoxelRequest r = request(
            2, 2, [&c](int, int) { return c.grey; }, c.magnitude);
        if (c.fits) {
            EXPECT_NO_THROW(generateVoxelScene(r)) << c.magnitude;
            // A later refused case needs the output to be absent.
            std::filesystem::remove(r.output);
        } else {
            EXPECT_THROW(generateVoxelScene(r), MagnitudeError) << c.magnitude;
            const std::string text = refusal(r);
            EXPECT_NE(text.find("is too large for this bitmap"), std::string::npos) << text;
            EXPECT_NE(text.find("10-character field"), std::string::npos) << text;
        }
    }
}

TEST_F(Voxel, PicturesWhoseGridWouldNotFitAreRefused) {
    // 4998 pixels start at x = -4 * 2499 = -9996.000, which is nine characters; 5000 start at
    // -10000.000, which is ten. Both pictures keep to 10000 pixels, so the refusal is due to the
    // width alone.
    EXPECT_NO_THROW(generateVoxelScene(request(4998, 2, [](int, int) { return 0; })));
    std::filesystem::remove(path("out.3ds"));
    const std::string wide = refusal(request(5000, 2, [](int, int) { return 0; }));
    EXPECT_NE(wide.find("5000 x 2 pixels is too wide"), std::string::npos) << wide;
    EXPECT_NE(wide.find("-10000.000"), std::string::npos) << wide;
    // z starts at 400 - 4 * 2600 = -10000.000, again ten characters, with only 5200 pixels.
    const std::string tall = refusal(request(1, 5200, [](int, int) { return 0; }));
    EXPECT_NE(tall.find("is too tall"), std::string::npos) << tall;
}

TEST_F(Voxel, MissingOrForeignPictureAndEmptyOutputAreRefused) {
    VoxelRequest r = request(2, 2, [](int, int) { return 0; });
    r.picture = path("missing.bmp");
    EXPECT_NE(refusal(r).find("Cannot read the bitmap '" + r.picture + "'"), std::string::npos);
    test::writeFile(path("text.bmp"), "this is no bitmap");
    r.picture = path("text.bmp");
    EXPECT_NE(refusal(r).find("Cannot read the bitmap"), std::string::npos);
    r = request(2, 2, [](int, int) { return 0; });
    r.output.clear();
    EXPECT_EQ(refusal(r), kNoDestination);
}

// The viewer's table of broken bitmaps: blokkar refuses every one of them
// too, with nothing written, instead of building a relief of invented pixels.
TEST_F(Voxel, BrokenBitmapsAreRefusedAsTheViewerRefusesThem) {
    VoxelRequest r = request(2, 2, [](int, int) { return 0; });
    for (const kv::test::Case& c : kv::test::bmpCases()) {
        test::writeFile(r.picture, c.bytes);
        const std::string says = refusal(r);
        // A backward search from position 0 can match only at the start, so the message must begin
        // with this phrase.
        if (c.tooLarge)
            EXPECT_EQ(says, kBitmapTooLarge) << c.what;
        else
            EXPECT_EQ(says.rfind("Cannot read the bitmap '" + r.picture + "'", 0), 0u)
                << c.what << ": " << says;
    }
}

// A bitmap with the 56-byte info header and BITFIELDS masks gives the relief
// of its colours: the worked example's black and white pixels.
TEST_F(Voxel, MasksInsideTheInfoHeaderAreRead) {
    VoxelRequest r = request(2, 1, [](int x, int) { return x * 255; });
    generateVoxelScene(r);
    const std::string fromPlain = readFile(r.output);
    std::string pixels;
    kv::test::le32(pixels, 0xFF000000u);  // black, alpha set
    kv::test::le32(pixels, 0xFFFFFFFFu);  // white
    test::writeFile(
        r.picture, kv::test::bmpMasksInHeader(56, 2, 1, 32, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
                                              {}, pixels));
    generateVoxelScene(r);
    // Both runs use the same seed, so the files must agree in their colours as well as their
    // geometry.
    EXPECT_EQ(readFile(r.output), fromPlain);
    // Two equally flat scenes would also match, so the white height is looked for.
    EXPECT_NE(fromPlain.find("   102.000"), std::string::npos);
}

TEST_F(Voxel, ASecondGenerationReplacesTheFirst) {
    generateVoxelScene(request(8, 8, [](int x, int) { return x * 30; }));
    const VoxelRequest r = request(1, 1, [](int, int) { return 128; });
    generateVoxelScene(r);
    // The view line, one header and one quad: nothing of the longer first scene of 64 quads may
    // remain after them.
    EXPECT_EQ(crlfLines(readFile(r.output)).size(), 3u);
}

TEST(GreyMap, MeanOfTheThreeColoursRounded) {
    // The mean is rounded to the nearest whole number: 255 + 255 + 254 = 764, and 764 / 3 = 254.67
    // gives 255. A third of a whole number is never an exact half, so no rule for halves is
    // needed.
    EXPECT_EQ(greyOf(0, 0, 0), 0);
    EXPECT_EQ(greyOf(1, 0, 0), 0);  // 1/3
    EXPECT_EQ(greyOf(1, 1, 0), 1);  // 2/3
    EXPECT_EQ(greyOf(255, 255, 254), 255);
    EXPECT_EQ(greyOf(255, 0, 0), 85);
    struct TwoPixels : kv::PictureRows {
        TwoPixels() : PictureRows(2, 1) {}
        void row(int32_t, uint32_t* out) const override {
            out[0] = 0x0000FF;  // red, as platform colours 0x00BBGGRR
            out[1] = 0x1F140A;  // red 10, green 20, blue 31
        }
    };
    // The second pixel is (10 + 20 + 31) / 3 = 20.33, so 20. The extra column repeats the last
    // pixel of each row and the extra row repeats the row above, which makes at(2, 1) 20 as well.
    const GreyMap m = greyMapOf(TwoPixels());
    EXPECT_EQ(m.at(0, 0), 85);
    EXPECT_EQ(m.at(1, 0), 20);
    EXPECT_EQ(m.at(2, 0), 20);
    EXPECT_EQ(m.at(2, 1), 20);
    EXPECT_EQ(m.at(0, 1), 85);
}

TEST(VoxelWindowPath, DestinationLandsInTheParentFolder) {
    // A relative path gains "../" in front, with its subfolders kept, and an absolute one is
    // unchanged. An empty path stays empty, as "../" would hide that no destination was given.
    EXPECT_EQ(destinationPath("scene.3ds"), "../scene.3ds");
    EXPECT_EQ(destinationPath("sub/scene.3ds"), "../sub/scene.3ds");
    EXPECT_EQ(destinationPath("/tmp/scene.3ds"), "/tmp/scene.3ds");
    EXPECT_EQ(destinationPath(""), "");
}

}  // namespace
}  // namespace gen
