/*
 * Feeds small scene texts through the reader and checks the resulting State and the requests made
 * of the host. The fixture writes each text to a file and opens it with Open3ds; RecordingHost
 * stands in for the program and keeps menu states, texture names and messages. State and host are
 * new for each test but carry over between loads inside one, which the tests on failed and
 * repeated loads rely on, and which makes others clear the host's records first. Polygons, corners
 * and groups are counted from 1 in the checks.
 */
#include "scene/scene_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/scene_install.h"
#include "test_support.h"

namespace kv {
namespace {

// Records what the reader asks of the program around it.
class RecordingHost : public SceneHost {
public:
    bool checked(MenuOption o) override { return on_[static_cast<int>(o)]; }
    // Toggles as a menu item does, so the reader has to compare checked() with the wanted state
    // first; a blind click would switch off an option that is already on.
    void click(MenuOption o) override {
        on_[static_cast<int>(o)] = !on_[static_cast<int>(o)];
        clicks.push_back(o);
    }
    void loadtexture(texture& slot, const std::string& fn) override {
        textures.push_back(fn);
        slot[0][0] = 0xC0FFEE;
    }
    void writ(const std::string& text) override { log.push_back(text); }
    void message(const std::string& text) override { messages.push_back(text); }

    bool on(MenuOption o) const { return on_[static_cast<int>(o)]; }
    void set(MenuOption o, bool v) { on_[static_cast<int>(o)] = v; }

    std::vector<MenuOption> clicks;
    std::vector<std::string> textures, log, messages;

private:
    // Indexed by the option's enumerator value, which must therefore stay within 0 to 3.
    bool on_[4] = {false, false, false, false};
};

struct SceneReader : ::testing::Test {
    std::unique_ptr<State> s = test::makeState();
    RecordingHost host;

    // The file takes the running test's name, so an expected error position can be built from that
    // name, and repeated loads in one test use the same file name.
    void load(const std::string& bytes) {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        Open3ds(*s, test::writeFile(name + ".3ds", bytes), host);
    }
    // Catches InputError alone; another exception type escapes and fails the test. The text "no
    // error" makes a load that wrongly succeeds show up in the comparison.
    std::string loadError(const std::string& bytes) {
        try {
            load(bytes);
        } catch (const InputError& e) {
            return e.what();
        }
        return "no error";
    }
    // A polygon record whose corners carry the record's number n.
    static std::string record(int n) {
        // Twelve numbers make four corners of x, y and z.
        std::string r;
        for (int i = 0; i < 12; ++i) r += std::to_string(n) + " ";
        return r + "\r\n";
    }
};

TEST_F(SceneReader, EmptyFileGivesThePivotPushedAway) {
    load("");
    EXPECT_EQ(s->p, 0);
    EXPECT_EQ(s->u, 0);
    EXPECT_EQ(s->cz, 20);
    EXPECT_DOUBLE_EQ(s->zlimit, 16);
    EXPECT_DOUBLE_EQ(s->kbConst, 1.6);
    EXPECT_EQ(host.messages, std::vector<std::string>{kPressSpace});
    EXPECT_FALSE(s->rott);
}

TEST_F(SceneReader, GroupsPolygonsAndTheMove) {
    load("1 2 3 ignored\r\n//10 20 30 (2)\r\n" + record(1) + "0 0 0 1 0 0 0 1 0 1 1 0\r\n");
    EXPECT_EQ(s->u, 1);
    ASSERT_EQ(s->p, 2);
    // A colour group fills its whole texture with the one colour, so an arbitrary texel will do
    // for the check.
    EXPECT_EQ(s->b[1][17][200], (10u << 16) | (20u << 8) | 30u);
    EXPECT_EQ(s->c[1], 1);
    EXPECT_EQ(s->c[2], 1);
    EXPECT_EQ(s->a[1][4].z, 21);  // pushed 20 units away
    EXPECT_EQ(s->a[2][2].x, 1);
    EXPECT_EQ(s->cx, 1);
    // The pivot is pushed by the same 20 units as the corners: 3 + 20.
    EXPECT_EQ(s->cz, 23);
}

// CR LF, CR and LF line ends, and a mixture, give the same scene: the
// header, option and polygon lines each end where their line end stands.
TEST_F(SceneReader, EveryKindOfLineEndEndsALine) {
    // The trailing 9 must be dropped with its line; if it were kept, the second polygon would
    // start with it and the x checked below would be 9.
    const std::string lines[] = {
        "1 2 3 rest of the pivot line", "++light",    "//1 2 3 (2)", "1 1 1 1 1 1 1 1 1 1 1 1 9",
        "2 2 2 2 2 2 2 2 2 2 2 2",      "tex.bmp (0)"};
    const struct {
        const char* name;
        std::string ends[6];
    } cases[] = {
        {"CR LF", {"\r\n", "\r\n", "\r\n", "\r\n", "\r\n", "\r\n"}},
        {"CR", {"\r", "\r", "\r", "\r", "\r", "\r"}},
        {"LF", {"\n", "\n", "\n", "\n", "\n", "\n"}},
        {"mixed", {"\n", "\r\n", "\r", "\n\n", "\r\n\r\n", ""}},
    };
    for (const auto& c : cases) {
        std::string text;
        for (int i = 0; i < 6; ++i) text += lines[i] + c.ends[i];
        // The host outlives each case: without this reset, Light left on by the case before would
        // hide a reader that missed the option line.
        host.set(MenuOption::Light, false);
        host.textures.clear();
        load(text);
        EXPECT_EQ(s->cz, 23) << c.name;
        EXPECT_TRUE(host.on(MenuOption::Light)) << c.name;
        EXPECT_EQ(s->u, 2) << c.name;
        ASSERT_EQ(s->p, 2) << c.name;
        EXPECT_EQ(s->a[1][4].z, 21) << c.name;  // the 9 after the first record is dropped
        EXPECT_EQ(s->a[2][1].x, 2) << c.name;
        EXPECT_EQ(host.textures, std::vector<std::string>{"tex.bmp"}) << c.name;
    }
}

TEST_F(SceneReader, BlanksEmptyLinesAndSpreadRecords) {
    // A record may spread over several lines with empty ones between: six numbers, an empty line
    // and six more make the first polygon.
    load("0 0 0\r\n\r\n   \t//1 2 3 (2)\r\n1 1 1 1 1 1\r\n\r\n 1 1 1 1 1 1\r\n" + record(2) +
         "\r\n  \r\n");
    EXPECT_EQ(s->u, 1);
    ASSERT_EQ(s->p, 2);
    EXPECT_EQ(s->a[1][4].x, 1);
    EXPECT_EQ(s->a[2][1].x, 2);
}

TEST_F(SceneReader, ExtraNumbersOnARecordLineAreDropped) {
    load("0 0 0\r\n//1 2 3 (2)\r\n1 1 1 1 1 1 1 1 1 1 1 1 9 9 9\r\n" + record(2));
    ASSERT_EQ(s->p, 2);
    EXPECT_EQ(s->a[2][1].x, 2);
}

TEST_F(SceneReader, EndOfFileInsideARecordReadsZeros) {
    // The file ends after the first corner: its z is 3 + 20 = 23, and the nine numbers still due
    // read as 0.
    load("5 6\r\n7\r\n//1 2 3 (1)\r\n1 2 3");  // the pivot's numbers may span lines
    EXPECT_EQ(s->cx, 5);
    EXPECT_EQ(s->cy, 6);
    ASSERT_EQ(s->p, 1);
    EXPECT_EQ(s->cz, 27);
    EXPECT_EQ(s->a[1][1].z, 23);
    EXPECT_EQ(s->a[1][2].x, 0);
}

TEST_F(SceneReader, CodeTwentySixEndsTheFile) {
    load("0 0 0\r\n//1 2 3 (0)\r\n\x1A//4 5 6 (0)\r\n");
    EXPECT_EQ(s->u, 1);
}

// The sign after the first plus decides: a second plus switches on, and another character, as in
// "+-pcor" or "+xzbuf", switches off. Names must match exactly, so a blank before or after, or a
// capital, makes the line do nothing. Option lines open no group, hence u stays 0.
TEST_F(SceneReader, OptionLinesSetTheirOptions) {
    host.set(MenuOption::Pcor, true);
    load(
        "0 0 0\r\n++light\r\n+-pcor\r\n++zbuf\r\n+xzbuf\r\n++ light\r\n++Light\r\n"
        "++light \r\n+\r\n++fsaa\r\n++fsaa\r\n");
    EXPECT_TRUE(host.on(MenuOption::Light));
    EXPECT_FALSE(host.on(MenuOption::Pcor));
    EXPECT_FALSE(host.on(MenuOption::Zbuf));
    EXPECT_TRUE(host.on(MenuOption::Fsaa));
    // Each line clicks only when the state differs: light, pcor, zbuf on, zbuf off, fsaa.
    EXPECT_EQ(host.clicks.size(), 5u);
    EXPECT_EQ(s->u, 0);
}

// The name is the text before the parenthesis less one character, normally the blank: "tex.bmp(0)"
// loses its p. A line without a parenthesis, or with nothing before it, still opens a group and
// asks the host for an empty name.
TEST_F(SceneReader, HeaderNamesDropOneCharacterBeforeTheParenthesis) {
    load("0 0 0\r\ntex.bmp(0)\r\nmy tex.jpg (0) trailing\r\nno parenthesis\r\n(0)\r\n");
    EXPECT_EQ(host.textures, (std::vector<std::string>{"tex.bm", "my tex.jpg", "", ""}));
    EXPECT_EQ(s->u, 4);
}

// The texture files a scene uses, for whoever watches them: picture groups
// only, as written, also one that is named twice or loads nothing.
TEST_F(SceneReader, ASceneReadNamesItsTextureFiles) {
    const std::string name = test::writeFile(
        "named_textures.3ds",
        "0 0 0\r\ntex.bmp (0)\r\n//1 2 3 (0)\r\n(0)\r\nsub/b.jpg (0)\r\ntex.bmp (0)\r\n");
    const SceneRead r = readScene(*s, name, host);
    // The "(0)" group has an empty name and is left out of this list, although loading asks the
    // host for it.
    EXPECT_EQ(r.textureFiles, (std::vector<std::string>{"tex.bmp", "sub/b.jpg", "tex.bmp"}));
}

// The count is read like other integers, keeping the value before a stray character, so "(2x)" is
// 2. It comes from the first pair of parentheses; a missing closing one, or one standing before
// the opening one, gives 0, as does a negative count. Records beyond the count are then taken as
// headers without a parenthesis, which leaves p alone.
TEST_F(SceneReader, CountsReadLikeIntegers) {
    struct Case {
        std::string header;
        int32_t polygons;
    } cases[] = {
        {"//1 1 1 ( 2)", 2}, {"//1 1 1 (2 )", 2}, {"//1 1 1 (2x)", 2},
        {"//1 1 1 ($2)", 2}, {"//1 1 1 (x)", 0},  {"//1 1 1 (-3)", 0},
        {"//1 1 1 (2", 0},   {"tex )(2)", 0},     {"//1 1 1 (+1) (5)", 1},
    };
    for (const auto& c : cases) {
        load("0 0 0\r\n" + c.header + "\r\n" + record(1) + record(2));
        EXPECT_EQ(s->p, c.polygons) << c.header;
    }
}

TEST_F(SceneReader, AnEmptyGroupStillTakesItsSlot) {
    load("0 0 0\r\n//1 1 1 (0)\r\n//2 2 2 (2)\r\n" + record(1) + record(2));
    EXPECT_EQ(s->u, 2);
    // Both polygons belong to group 2; the empty first group keeps its number.
    EXPECT_EQ(s->c[1], 2);
    EXPECT_EQ(s->c[2], 2);
}

TEST_F(SceneReader, NumbersBeforeTheFirstHeaderAreHeadersWithoutParenthesis) {
    load("0 0 0\r\n1 2 3 4\r\n5 6 7 8\r\n//1 1 1 (1)\r\n" + record(3));
    EXPECT_EQ(s->u, 3);
    // The two number lines became picture groups 1 and 2, so the colour group is the third.
    EXPECT_EQ(s->c[1], 3);
    EXPECT_EQ(host.textures.size(), 2u);
}

TEST_F(SceneReader, ColourDefinitions) {
    struct Case {
        std::string rgb;
        uint32_t colour;
    } cases[] = {
        {"255 0 0", 0xFF0000},   {"$FF 0 0", 0xFF0000}, {"1 2  3", 0x010203},
        {"300 0 0", 300u << 16}, {"0 0 $ff", 0x0000FF}, {"+1 -0 0", 0x010000},
    };
    for (const auto& c : cases) {
        load("0 0 0\r\n//" + c.rgb + " (0)\r\n");
        EXPECT_EQ(s->b[1][255][255], c.colour) << c.rgb;
    }
}

// A single blank ends each of the first two numbers and the third takes the rest. In "1  2 3" the
// second is therefore empty and fails, while in "1 2  3" the additional blank leads the third,
// where integer reading skips it. A blank after the third is an error.
TEST_F(SceneReader, ColourErrorsNameTheirParameterAndAreLogged) {
    struct Case {
        std::string rgb;
        int which;
    } cases[] = {
        {"x 0 0", 0},  {"", 0},       {"1  2 3", 1}, {"1 2", 1},
        {"1 2 3 ", 2}, {"1 2 3x", 2}, {"1 2 ", 2},   {" 1 2 3", 0},
    };
    for (const auto& c : cases) {
        host.log.clear();
        EXPECT_EQ(loadError("0 0 0\r\n//" + c.rgb + " (0)\r\n"), kRgbErrors[c.which]) << c.rgb;
        EXPECT_EQ(host.log, std::vector<std::string>{kRgbErrors[c.which]}) << c.rgb;
    }
}

// A file that fails part way changes nothing: the scene read before, its
// slots and the options stay, and the error says where reading stopped.
TEST_F(SceneReader, AFailedLoadKeepsTheSceneBeforeIt) {
    // The baseline to survive: one group of colour 9 9 9 with two polygons.
    load("0 0 0\r\n//9 9 9 (2)\r\n" + record(1) + record(2));
    // The successful load left its own message, which would spoil the check that failing loads
    // send none.
    host.messages.clear();
    const auto fail = [&](const std::string& text) {
        try {
            load(text);
        } catch (const InputError& e) {
            return std::string(e.what()) + " | " + e.where();
        }
        return std::string("no error");
    };
    const std::string file =
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".3ds";
    const struct {
        std::string text, error;
    } cases[] = {
        {"0 0 0\r\n++light\r\n//1 1 1 (1)\r\n" + record(3) + "//2 2 2 (1)\r\n" + record(4) +
             "//3 3 3 (2)\r\n1 1 1 1,5 1 1 1 1 1 1 1 1\r\n" + record(5),
         std::string(kInvalidNumber) + " | " + file + ", line 8"},
        {"1 2\r\n\r\n3x\r\n", std::string(kInvalidNumber) + " | " + file + ", line 3"},
        {"0 0 0\r\n++zbuf\r\n//1 1 1 (1)\r\n1 1 1\r\n1 1 1 1 1 1\r\n 1 1 x\r\n",
         std::string(kInvalidNumber) + " | " + file + ", line 6"},
        {"0 0 0\r\n//1 2 z (0)\r\n", std::string(kRgbErrors[2]) + " | " + file + ", line 2"},
        {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", std::string(kInvalidNumber) + " | " + file + ", line 1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fail(c.text), c.error);
        EXPECT_EQ(s->u, 1);
        EXPECT_EQ(s->p, 2);
        EXPECT_EQ(s->c[2], 1);
        EXPECT_EQ(s->b[1][0][0], 0x090909u);
        // Record 2 has z = 2, pushed once to 22; a second push would make it 42.
        EXPECT_EQ(s->a[2][1].z, 22);  // moved once, by the load that worked
        EXPECT_EQ(s->cz, 20);
        EXPECT_FALSE(host.on(MenuOption::Light));
        EXPECT_FALSE(host.on(MenuOption::Zbuf));
        EXPECT_TRUE(host.messages.empty());
    }
}

// A number runs to the next blank or line end and must parse whole, so "3x" fails where "3
// ignored" is accepted.
TEST_F(SceneReader, NumberSyntaxErrorsOnThePivotLine) {
    for (const std::string pivot : {"1 2 3x", "1,0 2 3", "1 2 1e400", "0x10 0 0", "1 2 nan"})
        EXPECT_EQ(loadError(pivot + "\r\n"), kInvalidNumber) << pivot;
}

TEST_F(SceneReader, NumbersOfSixtyFourCharactersAtMost) {
    const std::string longZero = std::string(63, '0') + "1";  // 64 characters: one number
    load(longZero + " 0 " + std::string(64, '0') + "7\r\n");  // 65: two numbers, 0 and 7
    EXPECT_EQ(s->cx, 1);
    EXPECT_EQ(s->cy, 0);
    // Had the 7 been taken as part of the third number, the depth would be 27.
    EXPECT_EQ(s->cz, 20);  // the third number was the 64 zeros; "7" is left on the line
}

TEST_F(SceneReader, TooManyGroupsOrPolygonsStopWithoutWritingPastTheTables) {
    std::string groups = "0 0 0\r\n";
    // Groups without polygons count towards the limit too, since each takes a slot.
    for (int g = 1; g <= 11; ++g) groups += "//1 1 1 (0)\r\n";
    EXPECT_EQ(loadError(groups), kTooManyGroups);
    EXPECT_EQ(s->u, 0);  // nothing of the file was installed

    std::string polys = "0 0 0\r\n//1 1 1 (10001)\r\n";
    for (int i = 0; i < 10001; ++i) polys += "1 1 1 1 1 1 1 1 1 1 1 1\r\n";
    EXPECT_EQ(loadError(polys), kTooManyPolygons);
    EXPECT_EQ(s->p, 0);
}

TEST_F(SceneReader, MissingFile) {
    EXPECT_THROW(Open3ds(*s, "no/such/scene.3ds", host), InputError);
}

TEST_F(SceneReader, KeyboardLimitsFromTheSceneRadius) {
    // A sphere of radius 30 about a pivot 20 units deep, pushed to 40:
    // zlimit = (40 - 30) * 0.8 = 8, kbConst stays 1.
    load("0 0 20\r\n//1 1 1 (1)\r\n30 0 20 0 0 20 0 0 20 0 0 20\r\n");
    // The radius is the distance from the pivot to the farthest corner, here from (0, 0, 20) to
    // (30, 0, 20).
    EXPECT_DOUBLE_EQ(s->zlimit, 8);
    EXPECT_DOUBLE_EQ(s->kbConst, 1);
    // Reaching past the eye's plane gives a negative zlimit.
    load("0 0 0\r\n//1 1 1 (1)\r\n0 0 50 0 0 0 0 0 0 0 0 0\r\n");
    // The pivot is pushed to 20 and the radius is 50: (20 - 50) * 0.8 = -24.
    EXPECT_DOUBLE_EQ(s->zlimit, -24);
    EXPECT_DOUBLE_EQ(s->kbConst, 1);
}

TEST_F(SceneReader, ALaterSmallerSceneLeavesOldEntriesUnread) {
    std::string big = "0 0 0\r\n//1 1 1 (5)\r\n";
    for (int i = 1; i <= 5; ++i) big += record(i);
    load(big);
    load("0 0 0\r\n//2 2 2 (2)\r\n" + record(7) + record(8));
    EXPECT_EQ(s->p, 2);
    // Loading does not clear the tables, so polygon 5 of the first scene is still there; p alone
    // tells which entries are valid.
    EXPECT_EQ(s->a[5][1].x, 5);
}

}  // namespace
}  // namespace kv
