/*
 * Tests the ribbon generator, which turns raw 16-bit samples into a text scene with one polygon
 * per sample. The Sound fixture writes a sound into a scratch folder, generateRibbonScene reads it
 * and writes the scene, and the tests compare that file or the refusal text. The Ribbon tests call
 * the formatting functions on samples in memory, where extreme numbers are easy to reach. In the
 * scene, x starts count / 2 steps left of zero, and z is 30 plus the count, minus and plus the
 * thickness.
 */
#include <gtest/gtest.h>

#include "tests/support/full_disk.h"
#include "tool_test_support.h"
#include "tools/common/tool_error.h"
#include "tools/sound/ribbon.h"
#include "tools/sound/sound_file.h"
#include "tools/sound/sound_generate.h"

namespace gen {
namespace {

using test::crlfLines;
using test::readFile;
using test::writeFile;

class Sound : public test::ScratchTest {
protected:
    // A second call in the same test replaces in.raw but leaves out.3ds as it is. The bytes come
    // as a std::string because a sound of zero bytes would end at once as a C string.
    RibbonRequest request(const std::string& bytes, const char* thickness = "5",
                          const char* scale = "100") {
        writeFile(path("in.raw"), bytes);
        return {path("in.raw"), path("out.3ds"), thickness, scale, "", ""};
    }
    // Only a ToolError counts as a refusal; another exception passes through and fails the test.
    // ADD_FAILURE does not return, so the caller still compares, against an empty text.
    std::string refusal(const RibbonRequest& r) {
        try {
            generateRibbonScene(r);
        } catch (const ToolError& e) {
            return e.what();
        }
        ADD_FAILURE() << "the request was not refused";
        return {};
    }
};

TEST_F(Sound, ThreeSamplesGiveTheWorkedExampleByteForByte) {
    // At scale 100 a height is sample / 320, giving 1, -2 and 10. Each polygon joins the previous
    // height to its own, the first starting from 0. The centre is z = 33, so the edges lie at 28
    // and 38.
    const RibbonRequest r = request(test::rawSamples({320, -640, 3200}));
    const RibbonOutcome done = generateRibbonScene(r);
    EXPECT_EQ(done.used, 3);
    EXPECT_EQ(readFile(r.output),
              "0 0 33\r\n"
              "bluer.bmp (3)\r\n"
              "-1 0.00 28 -1 0.00 38 0 1.00 28 0 1.00 38\r\n"
              "0 1.00 28 0 1.00 38 1 -2.00 28 1 -2.00 38\r\n"
              "1 -2.00 28 1 -2.00 38 2 10.00 28 2 10.00 38\r\n");
}

TEST_F(Sound, EmptyAndOneByteSoundsGiveNoPolygons) {
    // A sample takes two bytes, so one byte holds none; the two heading lines are still written.
    for (const char* bytes : {"", "\x7f"}) {
        const RibbonRequest r = request(bytes);
        generateRibbonScene(r);
        EXPECT_EQ(readFile(r.output), "0 0 30\r\nbluer.bmp (0)\r\n");
    }
}

TEST_F(Sound, OddFinalByteIsIgnoredAndFourSamplesSpanMinusTwoToTwo) {
    // Nine bytes hold four samples; counting a fifth would end the first line in 35.
    const RibbonRequest r = request(test::rawSamples({1, 2, 3, 4}) + "\x01");
    generateRibbonScene(r);
    const auto lines = crlfLines(readFile(r.output));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "0 0 34");
    EXPECT_EQ(lines[2].substr(0, 3), "-2 ");
    // If " 2 " were absent, npos + 1 would wrap to 0, and the comparison would fail on the line's
    // start instead of throwing.
    EXPECT_EQ(lines[5].substr(lines[5].find(" 2 ") + 1, 2), "2 ");
}

TEST_F(Sound, TenThousandSamplesAreKeptLongerSoundsAreCut) {
    const RibbonRequest r = request(std::string(20000, '\0'));
    RibbonOutcome done = generateRibbonScene(r);
    EXPECT_EQ(done.used, 10000);
    EXPECT_EQ(cutNote(done), "");
    EXPECT_EQ(crlfLines(readFile(r.output)).size(), 10002u);

    // 20003 bytes are 10001 whole samples and an odd byte; inFile is counted before the cut, used
    // after it.
    const RibbonRequest longer = request(std::string(20003, '\0'));
    done = generateRibbonScene(longer);
    EXPECT_EQ(done.inFile, 10001);
    EXPECT_EQ(done.used, 10000);
    EXPECT_EQ(
        cutNote(done),
        "The sound holds 10001 samples; the scene was made from the first 10000, as the viewer "
        "shows at most 10000 polygons.");
    const auto lines = crlfLines(readFile(longer.output));
    ASSERT_EQ(lines.size(), 10002u);
    EXPECT_EQ(lines[0], "0 0 10030");
    EXPECT_EQ(lines[1], "bluer.bmp (10000)");
    // Centring uses the cut count: 10000 / 2 puts the first x at -5000, and z is 10030 less and
    // plus 5.
    EXPECT_EQ(lines[2], "-5000 0.00 10025 -5000 0.00 10035 -4999 0.00 10025 -4999 0.00 10035");
}

TEST(Ribbon, SampleHeights) {
    // A height is sample * scale / 32000 with two decimals: 32767 at 100 is 102.397, written
    // 102.40. The halves 0.025 and 0.075, from 8 and 24, go toward zero. A zero keeps the sign of
    // its factors, so -640 at scale 0 gives -0.00. The last two rows have products far beyond 32
    // bits.
    struct Case {
        int sample, scale;
        const char* text;
    } cases[] = {
        {-32768, 100, "-102.40"},
        {32767, 100, "102.40"},
        {320, 100, "1.00"},
        {-640, 100, "-2.00"},
        {0, 100, "0.00"},
        {-640, 0, "-0.00"},
        {32767, 0, "0.00"},
        {8, 100, "0.02"},
        {0, -100, "-0.00"},
        {0, 0, "0.00"},
        {-1, -100, "0.00"},
        {-8, 100, "-0.02"},
        {24, 100, "0.07"},
        {1, 100, "0.00"},
        {-1, 100, "-0.00"},
        {32000, -1, "-1.00"},
        {32767, INT32_MAX, "2198956145.66"},
        {-32768, INT32_MIN, "2199023255.55"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sampleHeight(c.sample, c.scale), c.text) << c.sample << " " << c.scale;
}

TEST(Ribbon, ThicknessZeroAndNegative) {
    const std::vector<int16_t> one = {3200};
    // The edges are 31 - thickness and then 31 + thickness, so 0 makes them coincide and -5 swaps
    // them.
    EXPECT_EQ(ribbonSceneText(one, 0, 100),
              "0 0 31\r\nbluer.bmp (1)\r\n0 0.00 31 0 0.00 31 1 10.00 31 1 10.00 31\r\n");
    EXPECT_EQ(ribbonSceneText(one, -5, 100),
              "0 0 31\r\nbluer.bmp (1)\r\n0 0.00 36 0 0.00 26 1 10.00 36 1 10.00 26\r\n");
    EXPECT_EQ(ribbonSceneText(one, 5, -100),
              "0 0 31\r\nbluer.bmp (1)\r\n0 -0.00 26 0 -0.00 36 1 -10.00 26 1 -10.00 36\r\n");
    // 31 - INT32_MIN is 2147483679, outside the int32_t range, so the edges need wider arithmetic.
    EXPECT_EQ(
        ribbonSceneText(one, INT32_MIN, 1),
        "0 0 31\r\nbluer.bmp (1)\r\n0 0.00 2147483679 0 0.00 -2147483617 1 0.10 2147483679 1 0.10 "
        "-2147483617\r\n");
}

TEST(Ribbon, ProgressEverySixteenSamplesHalvesToEven) {
    // The callback gets 100 * i / n, rounded, for i = 0, 16, 32 and so on below n. There is no
    // closing call, so 48 samples stop at 67 and an empty sound reports nothing.
    auto positions = [](size_t n) {
        std::vector<int> seen;
        ribbonSceneText(std::vector<int16_t>(n), 5, 100, [&seen](int p) { seen.push_back(p); });
        return seen;
    };
    EXPECT_EQ(positions(0), std::vector<int>{});
    EXPECT_EQ(positions(1), std::vector<int>{0});
    EXPECT_EQ(positions(50), (std::vector<int>{0, 32, 64, 96}));
    EXPECT_EQ(positions(48), (std::vector<int>{0, 33, 67}));
    // Steps of exactly 2.5 percent hit the halves: 2.5 goes down to 2, while 97.5 goes up to 98.
    const auto at640 = positions(640);
    ASSERT_EQ(at640.size(), 40u);
    EXPECT_EQ(at640[1], 2);  // 2.5
    EXPECT_EQ(at640[3], 8);  // 7.5
    EXPECT_EQ(at640.back(), 98);
    EXPECT_EQ(progressAt(9984, 10000), 100);  // 99.84
}

TEST_F(Sound, BadThicknessOrScaleIsRefusedKeepingTheOldScene) {
    writeFile(path("out.3ds"), "older scene");
    for (auto [thickness, scale, bad] :
         {std::tuple{"abc", "100", "abc"}, std::tuple{"5", "1.5", "1.5"}, std::tuple{"", "100", ""},
          std::tuple{"5", "99999999999", "99999999999"}}) {
        const RibbonRequest r = request(test::rawSamples({1, 2}), thickness, scale);
        EXPECT_EQ(refusal(r), std::string(1, '\'') + bad + "' is not a valid integer value");
    }
    EXPECT_EQ(readFile(path("out.3ds")), "older scene");
    // These are in.raw and the older scene, so no temporary file is left.
    EXPECT_EQ(entries().size(), 2u);
}

TEST_F(Sound, HexadecimalAndBlanksAreIntegers) {
    // The dollar sign marks hexadecimal: " $A" is 10, which puts the edges at 31 - 10 and 31 + 10.
    const RibbonRequest r = request(test::rawSamples({3200}), " $A", "+100");
    generateRibbonScene(r);
    EXPECT_EQ(crlfLines(readFile(r.output))[2], "0 0.00 21 0 0.00 41 1 10.00 21 1 10.00 41");
}

// The ribbon's texture beside the scene: written, the examples' picture byte
// for byte, where nothing of its name is there; whatever is there is left
// as it is, with a note when the viewer cannot read it; a texture that
// cannot be written leaves nothing behind and gets a note, while the scene
// stands.
TEST_F(Sound, TheRibbonsTextureIsWrittenBesideTheSceneButNeverReplaced) {
    namespace fs = std::filesystem;
    const std::string examples = readFile(std::string(KV_SOURCE_DIR) + "/examples/bluer.bmp");
    ASSERT_EQ(examples.size(), 54u + 64 * 64 * 3);
    using Kind = RibbonTexture::Kind;
    const struct Case {
        const char* there;  // what lies under the name first
        Kind kind;
        std::string note;  // after the name
        fs::file_type after;
    } cases[] = {
        {"nothing", Kind::Written, "", fs::file_type::regular},
        {"a file", Kind::Kept, "", fs::file_type::regular},
        {"a folder", Kind::Unusable,
         "' is there but cannot be read (Is a directory); it was left as it is.",
         fs::file_type::directory},
        {"a link to nothing", Kind::Unusable,
         "' is there but cannot be read (File not found); it was left as it is.",
         fs::file_type::symlink},
        {"nothing, and a full disk", Kind::Failed,
         "': File too large. The scene names it as the ribbon's texture.",
         fs::file_type::not_found},
    };
    for (const Case& c : cases) {
        // The sound stays outside this folder, so the count of names below covers just the scene
        // and the texture.
        const std::string folder = path(c.there) + "/";
        fs::create_directory(folder);
        const std::string texture = folder + "bluer.bmp";
        if (c.kind == Kind::Kept) writeFile(texture, "mine");
        if (c.after == fs::file_type::directory) fs::create_directory(texture);
        if (c.after == fs::file_type::symlink) fs::create_symlink("gone.bmp", texture);
        RibbonRequest r = request(test::rawSamples({1, 2, 3}));
        r.output = folder + "ribbon.3ds";
        RibbonOutcome done;
        {
            std::optional<kv::test::FileSizeLimit> full;  // the scene fits, the texture does not
            // The limit ends with the block, before the results are read and the next case runs.
            // The texture's 12342 bytes exceed it.
            if (c.kind == Kind::Failed) full.emplace(4096);
            done = generateRibbonScene(r);
        }
        EXPECT_EQ(crlfLines(readFile(r.output)).size(), 5u) << c.there;
        EXPECT_EQ(done.texture.kind, c.kind) << c.there;
        EXPECT_EQ(done.texture.path, texture);
        const std::string note = textureNote(done.texture);
        if (c.note.empty())
            EXPECT_EQ(note, "") << c.there;
        else
            EXPECT_EQ(note.substr(note.find(texture) + texture.size()), c.note) << note;
        // Following the link would report not_found for the dangling one, so the link itself is
        // examined.
        EXPECT_EQ(fs::symlink_status(texture).type(), c.after) << c.there;
        const auto names = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
        EXPECT_EQ(names, c.after == fs::file_type::not_found ? 1 : 2) << c.there;  // no temporary
    }
    EXPECT_EQ(readFile(path("nothing/bluer.bmp")), examples);
    EXPECT_EQ(textureWritten(RibbonTexture{Kind::Written, path("nothing/bluer.bmp"), {}}),
              "wrote " + path("nothing/bluer.bmp") + ", the ribbon's texture");
    EXPECT_EQ(readFile(path("a file/bluer.bmp")), "mine");
    // Writing through the dangling link would have created this target.
    EXPECT_FALSE(fs::exists(path("a link to nothing/gone.bmp")));
}

TEST_F(Sound, MissingSoundAndEmptyOutputAreRefused) {
    RibbonRequest r = request("");
    r.sound = path("missing.raw");
    EXPECT_NE(refusal(r).find("Cannot read the sound file '" + r.sound + "'"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(r.output));
    r = request("");
    r.output.clear();
    EXPECT_EQ(refusal(r), kNoOutputFile);
}

}  // namespace
}  // namespace gen
