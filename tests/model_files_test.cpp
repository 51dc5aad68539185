/*
 * Runs the KV_KORVANE_BIN program and the ConversionChild class on model files, some installed
 * under kModels, others written by the tests. The first tests go through korvane(), whose out.txt
 * and err.txt are overwritten by the next call, so a test has to read them before it runs the
 * program again. The ModelChild tests drive ConversionChild directly: they call wait() until it
 * answers true and only then ask for succeeded() and reason(). Shell scripts take the converter's
 * place where a hang, a crash or a refusal must come on demand.
 */
#include "models/model_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "models/conversion_child.h"
#include "test_support.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

const char* const kModels = "/usr/share/assimp/models";

// Runs the viewer with args, its output and errors into files; answers the
// exit status.
int korvane(const std::string& args) {
    // The shell splits args, so a caller quotes a path that may hold spaces. A crash cannot pass
    // for status 0 or 1: it comes back as -1 or, when the shell reports it, as 128 plus the signal
    // number (139 for SIGSEGV).
    const int status =
        std::system((std::string(KV_KORVANE_BIN) + " " + args + " >out.txt 2>err.txt").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether a 24-bit BMP has a pixel that is not black.
bool drawsSomething(const std::string& bmp) {
    const std::string bytes = test::readFile(bmp);
    // The first 54 bytes are the BMP's headers, 14 + 40, which are not zero even in a black
    // picture. The size is tested first so that begin() + 54 stays inside the string.
    return bytes.size() > 54 &&
           std::any_of(bytes.begin() + 54, bytes.end(), [](char c) { return c != 0; });
}

std::string lower(std::string s) {
    // tolower is undefined for negative values other than EOF, which a plain char outside ASCII
    // can be; hence the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Every test model with one of the endings, in name order; a sanitized
// build takes every fourth of them (its programs run many times slower).
std::vector<std::string> modelsEnding(const std::vector<std::string>& endings) {
    std::vector<std::string> found;
    std::error_code ec;
    // With an error code the walk does not throw when the directory is missing: the loop ends and
    // the list stays empty, which the caller turns into a skip.
    for (fs::recursive_directory_iterator it(kModels, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() &&
            std::find(endings.begin(), endings.end(), lower(it->path().extension().string())) !=
                endings.end() &&
            model::isModelFile(it->path().string()))  // a ".3ds" that is text is a scene
            found.push_back(it->path().string());
    // Directory order is unspecified; sorting also makes the thinning below pick the same models
    // on each run.
    std::sort(found.begin(), found.end());
#ifdef KV_SANITIZED
    std::vector<std::string> some;
    // Indices 0, 4, 8 and so on: nine models leave three, and a list that is not empty never
    // becomes empty.
    for (size_t i = 0; i < found.size(); i += 4) some.push_back(found[i]);
    found.swap(some);
#endif
    return found;
}

struct Format {
    // Also the test's name suffix, so it may hold only letters, digits and underscores.
    const char* name;
    // Lower case with the dot, because they are compared with a lowered extension.
    std::vector<std::string> endings;
};

class ModelFormat : public ::testing::TestWithParam<Format> {};

// Each model renders a picture with something in it, or is refused with the
// converter's reason and status 1; nothing crashes or hangs.
TEST_P(ModelFormat, EachModelRendersOrIsRefusedWithAReason) {
    const std::vector<std::string> models = modelsEnding(GetParam().endings);
    if (models.empty()) GTEST_SKIP() << "no test models installed under " << kModels;
    int rendered = 0, refused = 0;
    for (const std::string& m : models) {
        // A picture left by the model before would otherwise count as this one's.
        fs::remove("shot.bmp");
        const int rc = korvane("--render '" + m + "' --out shot.bmp --size 320x240");
        const std::string err = test::readFile("err.txt");
        if (rc == 0) {
            EXPECT_TRUE(drawsSomething("shot.bmp")) << m << " renders nothing";
            ++rendered;
        } else {
            EXPECT_EQ(rc, 1) << m << ": " << err;
            EXPECT_NE(err.find(m + ": "), std::string::npos) << m << ": " << err;
            EXPECT_NE(err.find("Cannot convert the model: "), std::string::npos)
                << m << ": " << err;
            // A crash and a timeout are worded as reasons too, so finding a reason does not yet
            // prove an orderly refusal; these two checks rule them out.
            EXPECT_EQ(err.find("crashed"), std::string::npos) << m << ": " << err;
            EXPECT_EQ(err.find("took longer"), std::string::npos) << m << ": " << err;
            ++refused;
        }
    }
    std::cout << GetParam().name << ": " << models.size() << " models, " << rendered
              << " rendered, " << refused << " refused with a message\n";
}

INSTANTIATE_TEST_SUITE_P(
    TestModels, ModelFormat,
    ::testing::Values(Format{"OBJ", {".obj"}}, Format{"STL", {".stl"}}, Format{"PLY", {".ply"}},
                      Format{"glTF", {".gltf", ".glb"}}, Format{"COLLADA", {".dae"}},
                      Format{"3MF", {".3mf"}}, Format{"OFF", {".off"}}, Format{"FBX", {".fbx"}},
                      Format{"3DStudio", {".3ds"}}),
    [](const ::testing::TestParamInfo<Format>& i) { return std::string(i.param.name); });

// A square of two triangles as an OBJ file.
std::string squareObj() {
    // Both faces run the same way round and share the diagonal 1-3, so they can pair into one
    // polygon.
    return test::writeFile("square.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3\nf 1 3 4\n");
}

TEST(ModelConvert, WritesASceneAndRefusesWhatItCannotRead) {
    ASSERT_EQ(korvane("--convert " + squareObj() + " --out square.3ds"), 0);
    const std::vector<std::string> lines = test::crlfLines(test::readFile("square.3ds"));
    // The first line, two option lines, the colour group's header and one polygon line: the two
    // triangles were paired. Its twelve numbers are x, y and z of four corners.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "0 0 400");
    EXPECT_EQ(lines[3].substr(0, 2), "//");
    EXPECT_EQ(lines[3].substr(lines[3].size() - 4), " (1)");
    EXPECT_EQ(lines[4].size(), 120u) << "twelve numbers of 10 characters";

    // The face names vertex 9 where the file has only one.
    test::writeFile("broken.obj", "v 0 0 0\nf 1 2 9\n");
    EXPECT_EQ(korvane("--convert broken.obj --out broken.3ds"), 1);
    EXPECT_EQ(test::readFile("err.txt").rfind("korvane: cannot convert broken.obj: ", 0), 0u);
    EXPECT_FALSE(fs::exists("broken.3ds"));
    // Wrong usage ends with 2, unlike the 1 for a model that cannot be converted: no --out, an
    // option that does not go with the command, or a polygon count out of range.
    for (const std::string args :
         {"--convert square.obj", "--convert square.obj --out x.3ds --zbuf",
          "--render square.obj --out x.bmp --polygons 5",
          "--convert square.obj --out x.3ds --polygons 10001"})
        EXPECT_EQ(korvane(args), 2) << args;
}

// Each material's colour: its diffuse colour, or its texture's mean colour;
// black would not show on the background and becomes dark grey.
TEST(ModelConvert, MaterialsGiveTheirColourGroups) {
    QImage texture(4, 4, QImage::Format_RGB32);
    texture.fill(qRgb(0, 200, 0));
    texture.setPixel(0, 0, qRgb(0, 0, 0));  // the mean of 15 x 200 and one 0 green: 188
    ASSERT_TRUE(texture.save("green.bmp", "BMP"));
    test::writeFile("m.mtl",
                    "newmtl red\nKd 1 0 0\nnewmtl tex\nKd 0.2 0.2 0.2\nmap_Kd green.bmp\n"
                    "newmtl black\nKd 0 0 0\n");
    // The three triangles share edges, but only neighbours of one colour pair, so each stays a
    // polygon of its own.
    test::writeFile("three.obj",
                    "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\n"
                    "usemtl red\nf 1 2 3\nusemtl tex\nf 1 3 4\nusemtl black\nf 1 4 5\n");
    ASSERT_EQ(korvane("--convert three.obj --out three.3ds"), 0) << test::readFile("err.txt");
    std::vector<std::string> headers;
    for (const std::string& line : test::crlfLines(test::readFile("three.3ds")))
        if (line.rfind("//", 0) == 0) headers.push_back(line);
    // Sorted as text, not as numbers: "//255" comes before "//80".
    std::sort(headers.begin(), headers.end());
    // The green mean is 15 * 200 / 16 = 187.5, rounded to 188. The texture replaces its material's
    // Kd of 0.2, which would have given 51.
    EXPECT_EQ(headers,
              (std::vector<std::string>{"//0 188 0 (1)", "//255 0 0 (1)", "//80 80 80 (1)"}));
}

// A stand-in for the converter: a script that misbehaves as told.
std::string script(const std::string& name, const std::string& body) {
    test::writeFile(name, "#!/bin/sh\n" + body + "\n");
    fs::permissions(name, fs::perms::owner_all);
    return fs::absolute(name).string();
}

std::string runChild(const std::string& program, const model::ChildLimits& limits) {
    model::ConversionChild child(program, "in.obj", "out.3ds", 100, limits);
    // A false answer only means that the child still runs, so the loop goes on; the limits are
    // what end a script that hangs.
    while (!child.wait(1000)) {
    }
    EXPECT_FALSE(child.succeeded());
    return child.reason();
}

TEST(ModelChild, CrashHangAndRefusalEndWithTheirReason) {
    model::ChildLimits quick;
    // A sleeping script uses hardly any processor time, so the wall clock limit of 1 second is the
    // one it meets, not the 30 seconds of CPU.
    quick.wallSeconds = 1;
    quick.cpuSeconds = 30;
    // exec makes the sleep take over the shell's process, so ending that one process ends the
    // sleep as well.
    EXPECT_EQ(runChild(script("hang.sh", "exec sleep 60"), quick),
              "the importer took longer than 1 seconds");
    // $$ is the script's own process id: it kills itself with the signal. Only the start of the
    // reason is compared.
    EXPECT_EQ(runChild(script("crash.sh", "kill -SEGV $$"), quick).rfind("the importer crashed", 0),
              0u);
    // The reason is the error line without its "korvane: cannot convert in.obj: " start.
    EXPECT_EQ(
        runChild(script("refuse.sh", "echo 'korvane: cannot convert in.obj: no faces' >&2; exit 1"),
                 quick),
        "no faces");
}

TEST(ModelChild, OutputAndMemoryStayWithinTheLimits) {
    model::ChildLimits small;
    // Nine polygon lines of 120 characters already pass this limit.
    small.outputBytes = 1000;
    model::ConversionChild big(KV_KORVANE_BIN, kModels + std::string("/OBJ/spider.obj"),
                               "spider.3ds", 10000, small);
    while (!big.wait(1000)) {
    }
    EXPECT_FALSE(big.succeeded());
    EXPECT_EQ(big.reason(), "the scene written grew past 1000 bytes");
    // The part written before the limit was met must not stay behind as a scene.
    EXPECT_FALSE(fs::exists("spider.3ds"));
#if !defined(KV_SANITIZED)
    model::ChildLimits little;
    // 512 << 20 bytes, which the reason gives back as 512 MB.
    little.memoryBytes = uint64_t{512} << 20;
    model::ConversionChild hungry(KV_KORVANE_BIN, kModels + std::string("/invalid/OutOfMemory.off"),
                                  "oom.3ds", 10000, little);
    while (!hungry.wait(1000)) {
    }
    EXPECT_FALSE(hungry.succeeded());
    EXPECT_EQ(hungry.reason(), "the importer needs more than the 512 MB of memory it may use");
#endif
}

// A model whose name starts with "-" is converted, not taken for an option.
TEST(ModelChild, ANameLikeAnOptionIsAFile) {
    fs::copy_file(kModels + std::string("/OBJ/spider.obj"), "-spider.obj");
    // Both names start with "-", so the output name is tested along with the input.
    model::ConversionChild child(KV_KORVANE_BIN, "-spider.obj", "-spider.3ds", 100);
    while (!child.wait(1000)) {
    }
    EXPECT_TRUE(child.succeeded()) << child.reason();
    EXPECT_TRUE(fs::exists("-spider.3ds"));
}

TEST(ModelChild, CancelEndsTheChildAtOnce) {
    model::ConversionChild child(script("slow.sh", "exec sleep 60"), "in.obj", "out.3ds", 100);
    // A wait of 0 only polls; false shows that the script is still running when it is cancelled.
    EXPECT_FALSE(child.wait(0));
    child.cancel();
    // Polling again leaves no time for the child to end by itself: its 60 seconds are far from
    // over.
    EXPECT_TRUE(child.wait(0));
    EXPECT_EQ(child.reason(), "cancelled");
}

}  // namespace
}  // namespace kv
