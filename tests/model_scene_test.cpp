/*
 * Tests the steps that turn a triangle mesh into a scene: colours are gathered into a small
 * palette, points are placed before the eye, and triangles are paired or simplified down to a
 * polygon limit. The last step writes the scene as text, and one test reads that text back with
 * readScene to compare both ends. wavyGrid() supplies the larger meshes, in two colours, so that
 * the tests can tell whether both survive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "models/colour_groups.h"
#include "models/mesh_to_scene.h"
#include "models/model_placement.h"
#include "models/model_scene_text.h"
#include "scene/scene_reader.h"
#include "test_support.h"

namespace kv {
namespace {

using model::Point3;

// A host for reading scenes of colour groups only.
class QuietHost : public SceneHost {
public:
    bool checked(MenuOption o) override { return on_[static_cast<int>(o)]; }
    // Flips the switch, as a menu item does, so a second click on the same option undoes the
    // first.
    void click(MenuOption o) override { on_[static_cast<int>(o)] = !on_[static_cast<int>(o)]; }
    void loadtexture(texture&, const std::string&) override {}
    void writ(const std::string&) override {}
    void message(const std::string&) override {}

private:
    // Indexed by the MenuOption's value, which must stay below 4; each option starts switched off.
    bool on_[4] = {};
};

TEST(ModelColours, FewColoursKeepTheirOwnGroupsMostUsedFirst) {
    const std::vector<uint32_t> colours = {0x0000FF, 0xFF0000, 0xFF0000, 0x00FF00, 0xFF0000};
    const model::ColourGroups g = model::groupColours(colours);
    // Red is used three times and becomes group 0. The other two are used once each; 0x0000FF, met
    // first and also the smaller value, comes before 0x00FF00.
    EXPECT_EQ(g.palette, (std::vector<uint32_t>{0xFF0000, 0x0000FF, 0x00FF00}));
    EXPECT_EQ(g.groupOf, (std::vector<uint8_t>{1, 0, 0, 2, 0}));
}

TEST(ModelColours, TheNearestTwoMergeIntoTheirWeightedMean) {
    // Ten far-apart colours and one a little off the first (used three
    // times as often): those two become one group of their weighted mean.
    std::vector<uint32_t> colours;
    // Neighbours in this row differ by 25 in red and in blue, while the close pair made below
    // differs by only 8 and 4. Together they are eleven colours, one more than the ten groups that
    // remain.
    for (uint32_t k = 0; k < 10; ++k) colours.push_back((k * 25) << 16 | (250 - k * 25));
    colours[0] = 0x00000C;
    colours.insert(colours.end(), 3, 0x080008);
    const model::ColourGroups g = model::groupColours(colours);
    ASSERT_EQ(g.palette.size(), 10u);
    EXPECT_EQ(g.groupOf[0], g.groupOf[10]);
    // Red is 3 * 8 / 4 = 6 and blue is (12 + 3 * 8) / 4 = 9.
    EXPECT_EQ(g.palette[g.groupOf[0]], 0x060009u);  // (1 * 0x00000C + 3 * 0x080008) / 4
    std::set<uint8_t> others;
    for (size_t i = 1; i < 10; ++i) others.insert(g.groupOf[i]);
    EXPECT_EQ(others.size(), 9u);
    EXPECT_EQ(others.count(g.groupOf[0]), 0u);
}

TEST(ModelColours, ThousandsOfColoursEndInTenGroups) {
    std::vector<uint32_t> colours;
    // The factor is odd, so the low 24 bits differ for each k below 2^24: these are 20000 distinct
    // colours.
    for (uint32_t k = 0; k < 20000; ++k) colours.push_back(k * 2654435761u & 0xFFFFFF);
    const model::ColourGroups g = model::groupColours(colours);
    EXPECT_EQ(g.palette.size(), 10u);
    ASSERT_EQ(g.groupOf.size(), colours.size());
    for (uint8_t group : g.groupOf) EXPECT_LT(group, 10);
}

TEST(ModelPlacement, UpAxisTurnsToTheScreensUpAndTheFrontToTheEye) {
    // A model 2 units tall, 1 deep: its top, bottom, front and back.
    const struct {
        // The cases differ in where the front lies: towards +z when Y is up, towards -y when Z is
        // up.
        model::UpAxis up;
        std::vector<Point3> points;  // top, bottom, front, back
    } cases[] = {
        {model::UpAxis::Y, {{0, 2, 0}, {0, 0, 0}, {0, 1, 0.5f}, {0, 1, -0.5f}}},
        {model::UpAxis::Z, {{0, 0, 2}, {0, 0, 0}, {0, -0.5f, 1}, {0, 0.5f, 1}}},
    };
    for (const auto& c : cases) {
        const std::vector<Point3> p = model::placeModel(c.points, c.up);
        EXPECT_LT(p[0].y, p[1].y) << "the top is higher on the screen (smaller y)";
        EXPECT_LT(p[2].z, p[3].z) << "the front is nearer the eye";
        EXPECT_NEAR((p[0].y + p[1].y) / 2, 0, 1e-3) << "centred on the pivot";
        EXPECT_NEAR((p[2].z + p[3].z) / 2, model::kPivotDepth, 1e-3);
        // Top and bottom are the points farthest from the centre, 1 unit each, so they land
        // placedRadius() above and below it.
        EXPECT_NEAR(p[1].y - p[0].y, 2 * model::placedRadius(), 1e-2) << "scaled to the view";
    }
}

// A wavy grid of n x n squares, two triangles each.
model::TriangleMesh wavyGrid(uint32_t n) {
    model::TriangleMesh m;
    for (uint32_t r = 0; r <= n; ++r)
        for (uint32_t c = 0; c <= n; ++c)
            m.points.push_back(
                {float(c), float(std::sin(c * 0.05) * std::cos(r * 0.07) * 20), float(r)});
    // Points lie row by row with n + 1 in each row: for n = 10, at(1, 0) is 11.
    const auto at = [n](uint32_t r, uint32_t c) { return r * (n + 1) + c; };
    for (uint32_t r = 0; r < n; ++r)
        for (uint32_t c = 0; c < n; ++c) {
            // The two triangles run along their shared edge in opposite directions, so they are
            // wound alike, which pairing needs.
            m.corners.insert(m.corners.end(), {at(r, c), at(r + 1, c), at(r, c + 1)});
            m.corners.insert(m.corners.end(), {at(r, c + 1), at(r + 1, c), at(r + 1, c + 1)});
            // One colour per triangle, the same for both halves of a square, so the colours meet
            // only between squares and never keep a square from pairing.
            m.colours.insert(m.colours.end(), 2, c < n / 2 ? 0xFF0000u : 0x0000FFu);
        }
    return m;
}

TEST(ModelSimplify, AMillionTrianglesFitTheScene) {
    const model::TriangleMesh m = wavyGrid(708);  // 1,002,528 triangles
    for (size_t most : {size_t{10000}, size_t{700}}) {
        model::ConvertOptions o;
        o.maxPolygons = most;
        const model::Converted c = model::meshToScene(m, o);
        EXPECT_LE(c.scene.quads.size(), most);
        // The lower bound catches a simplification that overshoots: for a limit of 700, more than
        // 350 polygons must remain.
        EXPECT_GT(c.scene.quads.size(), most / 2) << "simplified no further than needed";
        EXPECT_EQ(c.note, "simplified 1,002,528 triangles to " +
                              model::withCommas(c.scene.quads.size()) + " polygons");
        std::set<uint8_t> groups;
        for (const auto& q : c.scene.quads) groups.insert(q.group);
        EXPECT_EQ(groups.size(), 2u) << "both colours keep their polygons";
    }
}

TEST(ModelSimplify, ASmallMeshIsOnlyPaired) {
    const model::Converted c = model::meshToScene(wavyGrid(10), {});
    EXPECT_EQ(c.note, "");
    // 10 x 10 squares are 200 triangles and pair into 100 polygons; the empty note tells that
    // nothing was simplified.
    EXPECT_EQ(c.scene.quads.size(), 100u) << "every square's two triangles pair";
}

TEST(ModelScene, TheTextReadsBackAsTheSameScene) {
    const model::Converted c = model::meshToScene(wavyGrid(20), {});
    std::string text;
    gen::TextBlocks blocks([&](std::string_view b) { text += b; });
    model::writeModelScene(c.scene, blocks);
    // Has to come before the first use of text, which is complete only once the blocks are
    // finished.
    blocks.finish();
    // 9 + 9 + 8 characters for three lines with their line ends, and the first "/" of a colour
    // group's header.
    EXPECT_EQ(text.substr(0, 27), "0 0 400\r\n++light\r\n++zbuf\r\n/");
    test::writeFile("model.3ds", text);
    auto s = test::makeState();
    QuietHost host;
    const SceneRead read = readScene(*s, "model.3ds", host);
    EXPECT_EQ(read.tables.p, 400);
    EXPECT_EQ(read.tables.u, 2);
    EXPECT_EQ(read.options.size(), 2u);
    const auto& first = c.scene.points[c.scene.quads[0].corner[0]];
    // The numbers went through text of limited width, so they are compared with a tolerance; z
    // comes back 20 larger than it was in the converted scene.
    EXPECT_NEAR(read.tables.a[1][1].x, first.x, 1e-3);
    EXPECT_NEAR(read.tables.a[1][1].z, first.z + 20, 1e-3);
}

TEST(ModelScene, NothingToDrawIsRefused) {
    model::TriangleMesh m;
    m.points = {{0, 0, 0}, {1, 0, 0}, {NAN, 1, 0}};
    // Neither triangle can be used: the first has the NaN point as a corner, the second names
    // point 7 where the indices end at 2.
    m.corners = {0, 1, 2, 0, 1, 7};
    m.colours = {0, 0};
    EXPECT_THROW(model::meshToScene(m, {}), std::runtime_error);
}

}  // namespace
}  // namespace kv
