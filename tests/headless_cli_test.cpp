#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "korvane_build.h"
#include "shell/headless/cli_options.h"
#include "shell/headless/frame_pattern.h"
#include "shell/headless/headless_run.h"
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
                                    outputFile("out") + " 2>" + outputFile("err"))
                                       .c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string firstLine(const char* stream) {
    std::ifstream in(outputFile(stream));
    std::string line;
    std::getline(in, line);
    return line;
}

TEST(HeadlessCli, BadArgumentsGetOneLineAndStatusTwo) {
    for (const std::string args : {"--render",
                                   "--render a.3ds",
                                   "--size 640x481 --render a.3ds --out x.bmp",
                                   "--size 2048x1536 --bench a.3ds",
                                   "--quality ultra --bench a.3ds",
                                   "--mode 8",
                                   "--frames 0 --bench a.3ds",
                                   "--background solid:red",
                                   "--dt -1",
                                   "--nonsense",
                                   "--render a.3ds --bench b.3ds",
                                   "--light",
                                   "a.3ds b.3ds",
                                   "--play --render a.3ds --out x.bmp",
                                   "--render a.3ds stray --out x.bmp",
                                   "--no-vsync --bench a.3ds",
                                   "--watch",
                                   "--watch --render a.3ds --out x.bmp",
                                   "--render a.3ds --out-pattern f.png",
                                   "--render a.3ds --out-pattern f%d_%d.png",
                                   "--render a.3ds --out-pattern f%s.png",
                                   "--render a.3ds --out-pattern f%10d.png",
                                   "--render a.3ds --out x.bmp --out-pattern f%d.png",
                                   "--out-pattern f%d.png a.3ds"}) {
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
    EXPECT_FALSE(play.watch);
    EXPECT_TRUE(parseCli({"--watch", "s.3ds"}).watch);
    // The desktop starts the viewer with --play, also without a file: the
    // window opens empty, as without it.
    EXPECT_EQ(parseCli({"--play"}).command, Command::Window);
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
                                   "--quality", "high", "--light", "--no-pcor", "--zbuf", "--fsaa",
                                   "--mode", "6", "--background", "gradient:112233:445566"});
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

// A command line that names no option starts the run where the viewer
// starts: the same options as a state just made (the line switches as
// the mode stands for them).
TEST(HeadlessCli, UnnamedOptionsKeepTheViewersStartUpValues) {
    State s;
    applyCli(parseCli({"--render", "s.3ds", "--out", "o.bmp"}), s);
    const State start;
    EXPECT_EQ(s.eQuality, start.eQuality);
    EXPECT_EQ(s.mpLight, start.mpLight);
    EXPECT_EQ(s.pcOn, start.pcOn);
    EXPECT_EQ(s.zBufferOn, start.zBufferOn);
    EXPECT_EQ(s.fsaaChecked, start.fsaaChecked);
    EXPECT_EQ(s.gc, start.gc);
    EXPECT_EQ(s.gt, start.gt);
    EXPECT_EQ(s.gl, start.gl);
    EXPECT_EQ(s.opMethod, start.opMethod);
}

TEST(HeadlessCli, RendersASceneToABmp) {
    test::writeFile("cli_scene.3ds", "0 0 0\r\n//255 0 0 (1)\r\n-1 -1 0 1 -1 0 -1 1 0 1 1 0\r\n");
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
    EXPECT_EQ(firstLine("err"),
              "korvane: cli_bad.3ds, line 2: Error on second parameter of RGB definition");
    EXPECT_EQ(run("--render no_such_scene.3ds --out x.bmp"), 1);
    EXPECT_NE(firstLine("err").find("File not found"), std::string::npos);
}

// A picture that cannot be written ends the run with status 1 and one
// line that names it and says why.
TEST(HeadlessCli, WriteFailuresSayWhy) {
    test::writeFile("cli_good.3ds", "0 0 0\r\n");
    std::filesystem::create_directories("cli_folder.bmp");
    const struct {
        const char* output;
        const char* line;
    } cases[] = {
        {"--out /dev/null", "korvane: cannot write /dev/null: Not a regular file"},
        {"--out cli_folder.bmp", "korvane: cannot write cli_folder.bmp: Is a directory"},
        {"--out nodir/x.bmp", "korvane: cannot write nodir/x.bmp: No such file or directory"},
        {"--out nodir/x.png", "korvane: cannot write nodir/x.png: No such file or directory"},
        {"--out-pattern nodir/g_%04d.png",
         "korvane: cannot write nodir/g_0001.png: No such file or directory"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(std::string("--render cli_good.3ds --size 160x120 ") + c.output), 1)
            << c.output;
        EXPECT_EQ(firstLine("err"), c.line);
        EXPECT_EQ(firstLine("out"), "") << c.output;
    }
}

TEST(FramePattern, NamesEachFrame) {
    struct Case {
        const char* pattern;
        int frame;
        const char* name;
    } cases[] = {
        {"dir/frame_%04d.png", 7, "dir/frame_0007.png"},
        {"%d.bmp", 12, "12.bmp"},
        {"f%3d.png", 5, "f  5.png"},
        {"100%%_%02d.png", 123, "100%_123.png"},
        {"%%%d%%", 1, "%1%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FramePattern(c.pattern).name(c.frame), c.name) << c.pattern;
}

// A scene that turns visibly from frame to frame.
std::string turningScene() {
    return "0 0 0\r\n//255 0 0 (1)\r\n-3 -3 -1 3 -3 -1 -3 3 1 3 3 1\r\n"
           "//0 0 255 (1)\r\n-2 -2 2 2 -2 2 -2 2 2 2 2 2\r\n";
}

// Every frame of a turntable is byte for byte the picture a separate
// --render --frames k writes, PNG and BMP alike; the frames do differ.
TEST(HeadlessCli, TurntableFramesAreSeparateRenders) {
    test::writeFile("cli_turn.3ds", turningScene());
    std::filesystem::remove_all("cli_turn");
    std::filesystem::create_directory("cli_turn");
    for (const char* ending : {"png", "bmp"}) {
        ASSERT_EQ(run(std::string(
                          "--render cli_turn.3ds --size 160x120 --frames 4 --dt 150 --out-pattern "
                          "cli_turn/f_%02d.") +
                      ending),
                  0)
            << ending;
        EXPECT_EQ(firstLine("err"), "") << "progress only on a terminal";
        for (int k : {1, 2, 4}) {
            const std::string single =
                std::string("cli_turn/single_") + std::to_string(k) + "." + ending;
            ASSERT_EQ(run("--render cli_turn.3ds --size 160x120 --dt 150 --frames " +
                          std::to_string(k) + " --out " + single),
                      0);
            const std::string frame =
                std::string("cli_turn/f_0") + std::to_string(k) + "." + ending;
            EXPECT_EQ(test::readFile(frame), test::readFile(single)) << frame;
        }
        EXPECT_NE(test::readFile(std::string("cli_turn/f_01.") + ending),
                  test::readFile(std::string("cli_turn/f_02.") + ending));
    }
    EXPECT_EQ(test::readFile("cli_turn/f_01.png").substr(1, 3), "PNG");
    EXPECT_EQ(test::readFile("cli_turn/f_01.bmp").substr(0, 2), "BM");
    EXPECT_FALSE(std::filesystem::exists("cli_turn/f_05.png"));
}

// On a terminal the frames are counted on one line; a frame that cannot be
// written ends the run with status 1, after the line has ended.
TEST(HeadlessCli, TurntableProgressAndWriteFailure) {
    test::writeFile("cli_turn_progress.3ds", turningScene());
    std::filesystem::remove_all("cli_turn_progress");
    std::filesystem::create_directory("cli_turn_progress");
    CliOptions o = parseCli({"--render", "cli_turn_progress.3ds", "--size", "160x120", "--frames",
                             "3", "--out-pattern", "cli_turn_progress/%d.bmp"});
    std::ostringstream out, err;
    ASSERT_EQ(runRender(o, out, err, true), 0);
    EXPECT_EQ(err.str(), "\rkorvane: frame 1 of 3\rkorvane: frame 2 of 3\rkorvane: frame 3 of 3\n");
    EXPECT_EQ(
        out.str(),
        "korvane: wrote 3 frames, cli_turn_progress/1.bmp to cli_turn_progress/3.bmp (160x120)\n");

    std::filesystem::remove("cli_turn_progress/2.bmp");
    ASSERT_TRUE(std::filesystem::create_directory(
        "cli_turn_progress/2.bmp"));  // a folder where frame 2 goes
    std::ostringstream out2, err2;
    EXPECT_EQ(runRender(o, out2, err2, true), 1);
    EXPECT_EQ(err2.str(),
              "\rkorvane: frame 1 of 3\nkorvane: cannot write cli_turn_progress/2.bmp: Is a "
              "directory\n");
    EXPECT_EQ(out2.str(), "");
}

// The rate is read by scripts as a plain number: never in exponent form,
// also past a million frames a second (an empty frame on a fast machine).
TEST(HeadlessCli, BenchFiguresArePlainDecimals) {
    const struct {
        int64_t frames;
        double secs;
        const char* rate;
    } cases[] = {
        {3000, 0.0024, "1250000.00"},
        {200, 0.19481, "1026.64"},
        {5, 40.0, "0.12"},
        {7, 0.0, "0.00"},
    };
    for (const auto& c : cases) {
        const std::string text = benchFigures(c.frames, c.secs);
        EXPECT_NE(text.find("frames: " + std::to_string(c.frames) + "\n"), std::string::npos);
        EXPECT_NE(text.find(std::string("frames per second: ") + c.rate + "\n"), std::string::npos)
            << text;
    }
}

TEST(HeadlessCli, BenchRunsTheFrameLoop) {
    test::writeFile("cli_bench.3ds", "0 0 0\r\n//255 0 0 (1)\r\n-1 -1 0 1 -1 0 -1 1 0 1 1 0\r\n");
    ASSERT_EQ(run("--bench cli_bench.3ds --frames 5 --size 160x120"), 0);
    EXPECT_EQ(firstLine("out"), "frames: 5");
}

}  // namespace
}  // namespace kv
