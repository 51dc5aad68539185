#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <string>

#include "korvane_build.h"
#include "shell/headless/cli_options.h"
#include "test_support.h"

namespace kv {
namespace {

// Output files named after the running test, so tests may run side by side.
std::string outputFile(const char* stream) {
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           stream + ".txt";
}

// Runs the program with args; envOptions are options of env(1) for it.
int run(const std::string& args, const std::string& envOptions = "") {
    const int status = std::system(("env " + envOptions + " " + KV_KORVANE_BIN + " " + args + " >" +
                                    outputFile("out") + " 2>" + outputFile("err")).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string firstLine(const char* stream) {
    std::ifstream in(outputFile(stream));
    std::string line;
    std::getline(in, line);
    return line;
}

TEST(HeadlessCli, BadArgumentsGetOneLineAndStatusTwo) {
    for (const std::string args :
         {"--render", "--render a.3ds", "--size 640x481 --render a.3ds --out x.bmp",
          "--size 2048x1536 --bench a.3ds", "--quality ultra --bench a.3ds", "--mode 8",
          "--frames 0 --bench a.3ds", "--background solid:red", "--dt -1", "--nonsense",
          "--render a.3ds --bench b.3ds", "--light", "a.3ds b.3ds", "--play",
          "--play --render a.3ds --out x.bmp", "--render a.3ds stray --out x.bmp",
          "--no-vsync --bench a.3ds"}) {
        EXPECT_EQ(run(args), 2) << args;
        EXPECT_FALSE(firstLine("err").empty()) << args;
    }
}

TEST(HeadlessCli, VersionIsTheBuildsVersion) {
    EXPECT_EQ(run("--version"), 0);
    EXPECT_EQ(firstLine("out"), std::string("korvane ") + kVersion);
}

// One parser reads the headless commands and the window's arguments.
TEST(HeadlessCli, WindowArgumentsGoThroughTheSameParser) {
    using Command = CliOptions::Command;
    EXPECT_EQ(parseCli({}).command, Command::Window);
    const CliOptions play = parseCli({"--play", "s.3ds"});
    EXPECT_EQ(play.command, Command::Window);
    EXPECT_TRUE(play.play);
    EXPECT_EQ(play.scene, "s.3ds");
    EXPECT_TRUE(play.vsync);
    EXPECT_FALSE(parseCli({"--no-vsync"}).vsync);
    EXPECT_EQ(parseCli({"-h"}).command, Command::Help);
    EXPECT_EQ(parseCli({"--bench", "s.3ds"}).frames, 200);
    // A name that is no valid text in the locale is kept byte for byte.
    EXPECT_EQ(parseCli({"--render", "\xff\xfe.3ds", "--out", "\xe9.bmp"}).out, "\xe9.bmp");
    EXPECT_EQ(parseCli({"\xff.3ds"}).scene, "\xff.3ds");
    // Each value of an option given twice is checked; the last one counts.
    EXPECT_EQ(parseCli({"--size", "320x240", "--size=640x480", "--bench", "s.3ds"}).width, 640);
    EXPECT_THROW(parseCli({"--size", "1x1", "--size", "640x480", "--bench", "s.3ds"}), UsageError);
}

// Unknown options of one dash may belong to the window system, which takes
// them before the window reads its arguments again; anything else is an
// error of its own.
TEST(HeadlessCli, OnlyUnknownSingleDashOptionsMayBeTheWindowSystems) {
    const struct {
        std::vector<std::string> args;
        bool foreign;
    } cases[] = {
        {{"-platform", "offscreen", "s.3ds"}, true},
        {{"-reverse", "--size", "1x1"}, true},
        {{"--platform", "offscreen"}, false},
        {{"-platform", "offscreen", "--nonsense"}, false},
        {{"--render"}, false},
        {{"a.3ds", "b.3ds"}, false},
    };
    for (const auto& c : cases) {
        try {
            parseCli(c.args);
            ADD_FAILURE() << c.args[0] << " was accepted";
        } catch (const UsageError& e) {
            EXPECT_EQ(e.onlyForeignOptions(), c.foreign) << c.args[0] << ": " << e.what();
        }
    }
}

// Without a display the window cannot open: one line and status 1, not a
// crash in the window system.
TEST(HeadlessCli, WindowWithoutADisplaySaysSo) {
    EXPECT_EQ(run("scene.3ds", "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"), 1);
    EXPECT_NE(firstLine("err").find("no display"), std::string::npos);
}

TEST(HeadlessCli, OptionsSetTheStartUpState) {
    const CliOptions o = parseCli({"--render", "s.3ds", "--out", "o.bmp", "--size", "320x240",
                                   "--quality", "high", "--light", "--no-pcor", "--zbuf",
                                   "--fsaa", "--mode", "6", "--background",
                                   "gradient:112233:445566"});
    State s;
    applyCli(o, s);
    EXPECT_EQ(s.mx, 319);
    EXPECT_EQ(s.my, 239);
    EXPECT_DOUBLE_EQ(s.scale, 239 * 0.75);
    EXPECT_EQ(s.eQuality, 3.0);
    EXPECT_EQ(s.mpLight, 1);
    EXPECT_EQ(s.pcOn, 0);
    EXPECT_TRUE(s.zBufferOn);
    EXPECT_TRUE(s.fsaaChecked);
    EXPECT_FALSE(s.gt);
    EXPECT_TRUE(s.gl);
    EXPECT_FALSE(s.lFastt);
    EXPECT_EQ(s.opMethod, 2);
    EXPECT_EQ(s.opGrad1, 0x112233u);
    EXPECT_EQ(s.opGrad2, 0x445566u);
}

TEST(HeadlessCli, RendersASceneToABmp) {
    test::writeFile("cli_scene.3ds",
                    "0 0 0\r\n//255 0 0 (1)\r\n-1 -1 0 1 -1 0 -1 1 0 1 1 0\r\n");
    std::remove("cli_out.bmp");
    ASSERT_EQ(run("--render cli_scene.3ds --out cli_out.bmp --size 320x240"), 0);
    QImage img("cli_out.bmp");
    ASSERT_EQ(img.width(), 320);
    ASSERT_EQ(img.height(), 240);
    EXPECT_EQ(img.pixel(159, 119) & 0xFFFFFF, 0xFF0000u);  // the red square in the middle
    EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, 0u);
}

TEST(HeadlessCli, FailedLoadsReportAndExitOne) {
    test::writeFile("cli_bad.3ds", "0 0 0\r\n//1 2 (0)\r\n");
    EXPECT_EQ(run("--render cli_bad.3ds --out cli_bad.bmp"), 1);
    EXPECT_EQ(firstLine("err"), "korvane: cli_bad.3ds, line 2: Error on second parameter of RGB definition");
    EXPECT_EQ(run("--render no_such_scene.3ds --out x.bmp"), 1);
    EXPECT_NE(firstLine("err").find("File not found"), std::string::npos);
    test::writeFile("cli_good.3ds", "0 0 0\r\n");
    EXPECT_EQ(run("--render cli_good.3ds --out no_such_folder/x.bmp"), 1);
}

TEST(HeadlessCli, BenchRunsTheFrameLoop) {
    test::writeFile("cli_bench.3ds",
                    "0 0 0\r\n//255 0 0 (1)\r\n-1 -1 0 1 -1 0 -1 1 0 1 1 0\r\n");
    ASSERT_EQ(run("--bench cli_bench.3ds --frames 5 --size 160x120"), 0);
    EXPECT_EQ(firstLine("out"), "frames: 5");
}

}  // namespace
}  // namespace kv
