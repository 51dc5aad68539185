#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <string>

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
          "--render a.3ds --bench b.3ds"}) {
        EXPECT_EQ(run(args), 2) << args;
        EXPECT_FALSE(firstLine("err").empty()) << args;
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
