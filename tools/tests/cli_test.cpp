/*
 * Runs the built programs as separate processes through a shell and judges them by their exit
 * status, their printed text and the files they leave. The tables expect status 2 for a command
 * line that is refused, 1 for work that fails and 0 for success. The Cli tests cover arguments,
 * awkward inputs and outputs, the libraries loaded and the window modules. The EndToEnd tests pass
 * a generated scene on to the viewer and count pixels in the frame it draws. Files are made under
 * the scratch folder through path(), so names in the expected messages are built from the same
 * call.
 */
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cmath>

#include "korvane_build.h"
#include "tool_test_support.h"

namespace gen {
namespace {

using test::readFile;
using test::runCommand;

class Cli : public test::ScratchTest {
protected:
    struct Case {
        std::string args;
        int exitCode;
        std::string says;  // a part of what the program prints
    };
    // Runs the program once for each case and carries on after a failure, so one run reports every
    // bad case. The program text and the arguments are joined by a blank, so program may also
    // carry a prefix such as timeout and leading arguments.
    void check(const char* program, const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            std::string out;
            EXPECT_EQ(runCommand(std::string(program) + " " + c.args, &out), c.exitCode)
                << c.args << "\n"
                << out;
            EXPECT_NE(out.find(c.says), std::string::npos) << c.args << "\n" << out;
            // A refused command line must print exactly one line, with no usage text after it.
            if (c.exitCode == 2) {
                EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
            }
        }
    }
};

TEST_F(Cli, BlokkarArgumentsRefusalsAndSuccess) {
    // The greys run from 0 to 42, the largest at (2, 2). The magnitude cases below rest on that
    // 42: -1e300 * 42 is -4.2e+301, and 1e308 * 42 overflows a double to inf.
    const std::string pic =
        test::writeGreyBitmap(path("p.bmp"), 3, 3, [](int x, int y) { return 20 * x + y; });
    // A 3x3 picture gives 9 polygons, one for each pixel, so this one would need 10100, more than
    // the 10000 the viewer shows.
    const std::string big =
        test::writeGreyBitmap(path("big.bmp"), 101, 100, [](int, int) { return 0; });
    const std::string out = path("o.3ds");
    // Text that is no number is refused with status 2, as for "--levels four"; a number outside
    // the permitted range, as for "--levels 11", gets status 1. The two quotes in --output '' are
    // for the shell, which passes on an empty argument.
    check(KV_BLOKKAR_BIN,
          {
              {"--help", 0, "Usage: blokkar --input PICTURE --output SCENE.3ds"},
              {"--input " + pic + " --output " + out + " --fit --fit", 2, "--fit is given twice"},
              {"--version", 0, std::string("blokkar ") + kv::kVersion + "\n"},
              {"--input " + pic, 2, "blokkar: --output is required"},
              {"--input " + pic + " --output " + out + " --colour red", 2,
               "unknown argument '--colour'"},
              {"--input " + pic + " --output ''", 2, "--output wants a file name"},
              {"--input " + pic + " --output " + out + " --magnitude 0,4", 2,
               "--magnitude wants a number"},
              {"--input " + pic + " --output " + out + " --levels four", 2,
               "--levels wants a whole number"},
              {"--input " + pic + " --output " + out + " --seed -1", 2,
               "--seed wants a whole number"},
              {"--input " + pic + " --output " + out + " --levels 11", 1,
               "Levels must be a whole number from 1 to 10"},
              {"--input " + big + " --output " + out, 1,
               "blokkar: The input bitmap is too large! (try 64x64 bitmap for example)"},
              {"--input " + pic + " --output " + out + " --magnitude 1e4", 1,
               "is too large for this bitmap"},
              {"--input " + pic + " --output " + out + " --magnitude 1e308", 1, "would reach inf"},
              {"--input " + pic + " --output " + out + " --magnitude -1e300", 1,
               "would reach -4.2e+301"},
              {"--input " + path("none.bmp") + " --output " + out, 1, "Cannot read the bitmap"},
          });
    // One check after the table is enough, since no case in it may create the output.
    EXPECT_FALSE(std::filesystem::exists(out));
    // The quotes keep the blank in front of the 2, which the program must accept.
    check(KV_BLOKKAR_BIN,
          {{"--input " + pic + " --output " + out + " --levels 2 --seed 9 --magnitude ' 2'", 0,
            "blokkar: wrote " + out + " (9 polygons)"}});
    const std::string first = readFile(out);
    // With the seed fixed, a second run must give the same bytes. It also writes over a scene that
    // already exists.
    EXPECT_EQ(runCommand(std::string(KV_BLOKKAR_BIN) + " --input " + pic + " --output " + out +
                         " --levels 2 --seed 9 --magnitude ' 2'"),
              0);
    EXPECT_EQ(readFile(out), first);
    // The grey of 40 is pixel (2, 0): 20 * 2 + 0. The four blanks are part of the match, so that a
    // longer number such as 180.000 does not pass for it.
    EXPECT_NE(first.find("    80.000"), std::string::npos);  // grey 40 times 2
}

// Output names that cannot be examined or written: the usual message and
// exit 1 from both generators, and nothing written beside them.
TEST_F(Cli, UnwritableOutputsAreRefusedWithAMessage) {
    const std::string pic = test::writeGreyBitmap(path("p.bmp"), 3, 3, [](int, int) { return 9; });
    test::writeFile(path("s.raw"), test::rawSamples({1, 2, 3}));
    // The link names itself, so following it never reaches a file and the system reports a loop.
    std::filesystem::create_symlink("loop.3ds", path("loop.3ds"));
    std::filesystem::create_directory(path("folder"));
    // The long name has 304 bytes, above the 255 that common Linux file systems allow for one
    // name.
    const struct {
        std::string output, says;
    } outputs[] = {
        {path("loop.3ds"), "Too many levels of symbolic links"},
        {path(std::string(300, 'n') + ".3ds"), "File name too long"},
        {path("folder"), "Is a directory"},
        {path("missing/o.3ds"), "No such file or directory"},
    };
    for (const auto& o : outputs) {
        check(KV_BLOKKAR_BIN, {{"--input " + pic + " --output " + o.output, 1,
                                "blokkar: Cannot write '" + o.output + "': " + o.says}});
        check(KV_SONFELL_BIN, {{"--input " + path("s.raw") + " --output " + o.output, 1,
                                "sonfell: Cannot write '" + o.output + "': " + o.says}});
    }
    // The list is compared whole, so a leftover temporary file or a bluer.bmp from sonfell would
    // fail the test. It is sorted first because a folder is not listed in a fixed order.
    std::vector<std::string> names = entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"folder", "loop.3ds", "p.bmp", "s.raw"}));
    EXPECT_TRUE(std::filesystem::is_symlink(path("loop.3ds")));
}

// Outputs that exist but are not regular files are refused and stay what
// they were: a pipe, a device node, a link to the program's own standard
// output (a pipe here), a link to a device or to a folder. A link to a
// regular file is written through: the file gets the scene, the link stays
// as it was; a link to a name not yet there makes that file.
TEST_F(Cli, OutputsThatAreNotRegularFilesAreRefused) {
    namespace fs = std::filesystem;
    const std::string pic = test::writeGreyBitmap(path("p.bmp"), 3, 3, [](int, int) { return 9; });
    test::writeFile(path("s.raw"), test::rawSamples({1, 2, 3}));
    // An assertion that stops the test, since the cases below mean nothing without the pipe.
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    // /proc/self is resolved by the process that opens it, so the link leads to the output of the
    // generator being run and not to that of this test.
    fs::create_symlink("/proc/self/fd/1", path("stdout"));
    fs::create_symlink("/dev/null", path("null"));
    fs::create_directory(path("folder"));
    fs::create_symlink("folder", path("to_folder"));
    // The type is that of the name itself, without following links, so "stdout" and "null" are
    // expected to stay symlinks. Where mknod is not permitted the device case is left out and the
    // others still run.
    std::vector<std::pair<std::string, fs::file_type>> refused = {
        {"pipe", fs::file_type::fifo},
        {"stdout", fs::file_type::symlink},
        {"null", fs::file_type::symlink}};
    // A null device of its own, where the superuser may make one.
    if (::mknod(path("device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        refused.emplace_back("device", fs::file_type::character);
    // Opening a pipe for writing waits until there is a reader. Timeout ends such a run after 20
    // seconds with a status other than the 1 expected, so a hang shows as a failure. The command
    // ends in --output because the cases supply only the name.
    const std::string blokkar =
        "timeout 20 " + std::string(KV_BLOKKAR_BIN) + " --input " + pic + " --output ";
    const std::string sonfell =
        "timeout 20 " + std::string(KV_SONFELL_BIN) + " --input " + path("s.raw") + " --output ";
    for (const auto& [name, type] : refused) {
        check(blokkar.c_str(),
              {{path(name), 1, "blokkar: Cannot write '" + path(name) + "': Not a regular file"}});
        check(sonfell.c_str(),
              {{path(name), 1, "sonfell: Cannot write '" + path(name) + "': Not a regular file"}});
        // symlink_status does not follow links, so a link or pipe that was replaced by a regular
        // file is noticed.
        EXPECT_EQ(fs::symlink_status(path(name)).type(), type) << name;
    }
    // Kept out of the loop because the message differs: the link leads to a folder, and the
    // system's own wording is expected.
    check(blokkar.c_str(),
          {{path("to_folder"), 1, "Cannot write '" + path("to_folder") + "': Is a directory"}});
    EXPECT_EQ(fs::read_symlink(path("stdout")), "/proc/self/fd/1");
    // Nothing may have been written through the link into the folder either.
    EXPECT_TRUE(fs::is_empty(path("folder")));

    // The two links cover both cases: relief.3ds leads to a file with old content, ribbon.3ds to a
    // name that does not exist yet.
    fs::create_directory(path("real"));
    test::writeFile(path("real/r.3ds"), "old scene");
    fs::create_symlink("real/r.3ds", path("relief.3ds"));
    fs::create_symlink("real/s.3ds", path("ribbon.3ds"));
    check(blokkar.c_str(), {{path("relief.3ds"), 0, "blokkar: wrote " + path("relief.3ds")}});
    check(sonfell.c_str(), {{path("ribbon.3ds"), 0, "sonfell: wrote " + path("ribbon.3ds")}});
    for (const char* link : {"relief.3ds", "ribbon.3ds"})
        EXPECT_TRUE(fs::is_symlink(path(link))) << link;
    EXPECT_EQ(test::crlfLines(readFile(path("real/r.3ds"))).size(),
              11u);  // pivot, header, 9 polygons
    EXPECT_EQ(test::crlfLines(readFile(path("real/s.3ds"))).size(),
              5u);  // pivot, header, 3 polygons
    // Exactly r.3ds and s.3ds: no temporary file is left here, and sonfell's bluer.bmp is not put
    // beside the link's target.
    EXPECT_EQ(std::distance(fs::directory_iterator(path("real")), fs::directory_iterator()), 2);
}

// Inputs that are not regular files (a pipe with no writer, a folder, a
// device) are refused with the usual message; `timeout` turns a hang into
// status 124.
TEST_F(Cli, SpecialInputsAreRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(path("folder"));
    // Reading /dev/zero never reaches an end, so a program that did not look at the file type
    // first would run into the timeout.
    std::filesystem::create_symlink("/dev/zero", path("zero"));
    const struct {
        std::string name, says;
    } inputs[] = {
        {path("pipe"), "Not a regular file"},
        {path("folder"), "Is a directory"},
        {path("zero"), "Not a regular file"},
    };
    const std::string blokkar = "timeout 20 " + std::string(KV_BLOKKAR_BIN);
    const std::string sonfell = "timeout 20 " + std::string(KV_SONFELL_BIN);
    for (const auto& in : inputs) {
        check(blokkar.c_str(), {{"--input " + in.name + " --output " + path("o.3ds"), 1,
                                 "blokkar: Cannot read the bitmap '" + in.name + "': " + in.says}});
        check(sonfell.c_str(),
              {{"--input " + in.name + " --output " + path("o.3ds"), 1,
                "sonfell: Cannot read the sound file '" + in.name + "': " + in.says}});
    }
    // The output name is the same in all runs, so this one check covers both programs and all
    // three inputs.
    EXPECT_FALSE(std::filesystem::exists(path("o.3ds")));
}

TEST_F(Cli, SonfellArgumentsRefusalsAndSuccess) {
    // Three samples are far less than a second at 44100 a second, so "--start 1" below lies beyond
    // the end.
    test::writeFile(path("s.raw"), test::rawSamples({320, -640, 3200}));
    const std::string in = path("s.raw"), out = path("o.3ds");
    // The limit of 1.13379e-05 seconds is half a sample, 0.5 / 44100. The 1e-5 in the case comes
    // to 0.441 of a sample and is refused. Start and Length are refused with status 2 when the
    // text itself is wrong, but with 1 when only the sound shows that the Start is too late.
    check(KV_SONFELL_BIN,
          {
              {"--help", 0, "Usage: sonfell --input SOUND --output SCENE.3ds"},
              {"--help", 0,
               "most 10000 are used: a longer part is cut after its first 10000 samples"},
              {"--input " + in + " --output " + out + " --start -1", 2,
               "sonfell: --start wants a number of seconds from 0 on, not '-1'"},
              {"--input " + in + " --output " + out + " --length 0", 2,
               "sonfell: --length wants a number of seconds above 0, not '0'"},
              {"--input " + in + " --output " + out + " --length 1e-5", 2,
               "sonfell: --length wants a number of seconds that holds a sample, more than "
               "1.13379e-05 seconds at 44100 samples a second, not '1e-5'"},
              {"--input " + in + " --output " + out + " --start 1", 1,
               "sonfell: The Start of 1 second lies beyond the end of the sound"},
              {"--version", 0, std::string("sonfell ") + kv::kVersion + "\n"},
              {"--output " + out, 2, "sonfell: --input is required"},
              {"--input " + in + " --output " + out + " --thickness 1.5", 2,
               "sonfell: '1.5' is not a valid integer value"},
              {"--input " + in + " --output " + out + " --scale x", 2,
               "'x' is not a valid integer value"},
              {"--input " + in + " --output ''", 2, "--output wants a file name"},
              {"--input " + path("none.raw") + " --output " + out, 1, "Cannot read the sound file"},
          });
    EXPECT_FALSE(std::filesystem::exists(out));
    // The single quotes keep the shell from expanding $A as a variable; the program reads it as
    // hexadecimal 10.
    const std::string run = " --input " + in + " --output " + out + " --thickness '$A' --scale 200";
    // Both lines are looked for as one text, so the texture's line must follow the scene's
    // directly.
    check(KV_SONFELL_BIN, {{run, 0,
                            "sonfell: wrote " + out + " (3 polygons)\nsonfell: wrote " +
                                path("bluer.bmp") + ", the ribbon's texture\n"}});
    EXPECT_EQ(test::crlfLines(readFile(out))[2], "-1 0.00 23 -1 0.00 43 0 2.00 23 0 2.00 43");
    std::string again;  // the texture is there now: kept, and not mentioned
    EXPECT_EQ(runCommand(KV_SONFELL_BIN + run, &again), 0);
    EXPECT_EQ(again, "sonfell: wrote " + out + " (3 polygons)\n");
}

// The command line loads no widget library (sonfell no Qt at all): the
// windows live in modules loaded only without arguments. A bitmap loads no
// image format plugin either; a JPEG needs one and gets it. The dynamic
// loader's own account of the files it opens is the evidence.
TEST_F(Cli, CommandLinesLoadNoWidgetLibrary) {
    const std::string pic =
        test::writeGreyBitmap(path("p.bmp"), 3, 3, [](int x, int) { return 40 * x; });
    // The test itself needs Qt's JPEG plugin to make this file, so the test stops here where the
    // plugin is not installed.
    ASSERT_TRUE(
        QImage(QString::fromStdString(pic)).save(QString::fromStdString(path("p.jpg")), "JPEG"));
    test::writeFile(path("s.raw"), test::rawSamples({1, 2, 3}));
    test::writeSoundFile16(path("s.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 8000, {1, 2, 3, 4});
    const std::string blokkar =
        std::string(KV_BLOKKAR_BIN) + " --output " + path("r.3ds") + " --input ";
    const std::string sonfell =
        std::string(KV_SONFELL_BIN) + " --output " + path("s.3ds") + " --input ";
    // The loaded column is a control: a library that must appear shows that the account is
    // complete enough for the absence of the other to count. The names are matched as parts of the
    // text, so "libQt6" stands for any Qt 6 library and "imageformats/" for any plugin in that
    // folder.
    const struct {
        std::string command, notLoaded, loaded;
    } runs[] = {
        {blokkar + pic, "libQt6Widgets", "libQt6Gui"},
        {blokkar + pic, "imageformats/", "libQt6Gui"},
        {blokkar + path("p.jpg"), "libQt6Widgets", "imageformats/libqjpeg"},
        {sonfell + path("s.raw"), "libQt6", "libstdc++"},
        {sonfell + path("s.wav"), "libQt6", "libsndfile"},
    };
    for (const auto& run : runs) {
        std::string out;
        // LD_DEBUG=files makes the glibc loader list the files it opens on standard error, so out
        // has to hold that stream as well. The check for libstdc++ after it tells a missing list
        // from a failed expectation.
        EXPECT_EQ(runCommand("LD_DEBUG=files " + run.command, &out), 0) << out;
        EXPECT_NE(out.find("libstdc++"), std::string::npos) << "no account of the files loaded:\n"
                                                            << out;
        EXPECT_NE(out.find(run.loaded), std::string::npos) << run.command;
        EXPECT_EQ(out.find(run.notLoaded), std::string::npos) << run.command;
    }
}

// What the window's start needs to go on to load the module, display or
// not: Qt's platform chosen outright.
const std::string kWithADisplay = "QT_QPA_PLATFORM=offscreen ";

// A program copied away from its window module still runs its command
// line, and without arguments says that the window cannot be opened.
TEST_F(Cli, MissingWindowModuleIsReportedWithStatusOne) {
    for (const char* bin : {KV_BLOKKAR_BIN, KV_SONFELL_BIN}) {
        const std::string name = std::filesystem::path(bin).filename().string();
        // The copy keeps its file name, and the module is expected right beside it, where the
        // scratch folder has none.
        const std::string copy = path(name);
        std::filesystem::copy_file(bin, copy);
        std::string out;
        // Help must work without the module, as it is loaded only when a window is wanted.
        EXPECT_EQ(runCommand(copy + " --help", &out), 0) << out;
        EXPECT_EQ(runCommand(kWithADisplay + copy, &out), 1) << out;
        // rfind with position 0 tests whether the output starts with this text. The loader's own
        // reason follows it and is left open, except that it must stay on the same line.
        EXPECT_EQ(out.rfind(name + ": cannot open the window: " + path(name + "_window.so"), 0), 0u)
            << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
}

// Without a display the window cannot open: one line that says so and
// status 1, not the window system's abort.
TEST_F(Cli, WindowWithoutADisplayIsReportedWithStatusOne) {
    for (const char* bin : {KV_BLOKKAR_BIN, KV_SONFELL_BIN}) {
        const std::string name = std::filesystem::path(bin).filename().string();
        std::string out;
        // Taking out all three variables gives the same result on a desktop as on a machine
        // without one. QT_QPA_PLATFORM has to go too, since a value such as offscreen would let
        // the window open without a display.
        EXPECT_EQ(
            runCommand(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") + bin,
                       &out),
            1)
            << out;
        // Compared whole, so any extra line from the window system fails the test.
        EXPECT_EQ(out, name + ": no display to open the window on (" + name +
                           " --help shows the command line)\n");
    }
}

// Installed, the programs find their window modules in the package's
// private library folder: a damaged module there is the one the loader
// complains about.
TEST_F(Cli, InstalledProgramLooksInThePrivateLibraryFolder) {
    for (const char* bin : {KV_BLOKKAR_BIN, KV_SONFELL_BIN}) {
        const std::string name = std::filesystem::path(bin).filename().string();
        const std::string programs = path("prefix/bin/");
        // The module folder is given relative to the programs' folder. The message checked below
        // must hold the path just as it is joined here.
        const std::string module =
            programs + kv::kModuleFolderFromPrograms + "/" + name + "_window.so";
        std::filesystem::create_directories(std::filesystem::path(module).parent_path());
        std::filesystem::copy_file(bin, programs + name);
        test::writeFile(module, "not a module");
        std::string out;
        // The display is supplied so that the run gets as far as loading the module and does not
        // stop at the missing display.
        EXPECT_EQ(runCommand(kWithADisplay + programs + name, &out), 1) << out;
        EXPECT_EQ(out.rfind(name + ": cannot open the window: " + module, 0), 0u) << out;
    }
}

// The generators' files open in the viewer: korvane --render draws them.
class EndToEnd : public test::ScratchTest {
protected:
    // Runs the viewer from inside the scratch folder, so the scene and frame.bmp can be given by
    // bare names. The options come last on the command line. When a test renders twice, the frame
    // of the first run is still there, so only the exit status shows that the second run failed.
    QImage render(const std::string& scene, const std::string& options = "") {
        std::string out;
        const int rc = runCommand("cd " + dir().string() + " && " + KV_KORVANE_BIN + " --render " +
                                      scene + " --out frame.bmp --frames 10 --dt 40 " + options,
                                  &out);
        EXPECT_EQ(rc, 0) << out;
        QImage frame(QString::fromStdString(path("frame.bmp")));
        // A frame that is missing or cannot be read loads as a null image of size 0x0 and fails
        // here.
        EXPECT_EQ(frame.size(), QSize(640, 480)) << "no frame from " << scene;
        return frame.convertToFormat(QImage::Format_RGB32);
    }
    template <class F>
    static int count(const QImage& img, F pred) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += pred(img.pixel(x, y)) ? 1 : 0;
        return n;
    }
};

TEST_F(EndToEnd, BlokkarReliefRendersInTheViewer) {
    // The product of sine and cosine lies between -1 and 1, so the greys stay within 0 to 255.
    test::writeGreyBitmap(path("hills.bmp"), 32, 32, [](int x, int y) {
        return static_cast<int>(127.5 + 127.5 * std::sin(x / 5.0) * std::cos(y / 5.0));
    });
    // Without a scene there is nothing to render, so a failure stops the test here.
    ASSERT_EQ(runCommand(std::string(KV_BLOKKAR_BIN) + " --input " + path("hills.bmp") +
                         " --output " + path("hills.3ds") + " --magnitude -0.4 --seed 3"),
              0);
    const QImage frame = render("hills.3ds");
    // The mask drops the alpha byte, which is set in an RGB32 image, so a pixel counts when it is
    // not black. The 2000 asked for are under one percent of the 307200 in the frame.
    const int lit = count(frame, [](QRgb p) { return (p & 0xFFFFFF) != 0; });
    EXPECT_GT(lit, 2000) << "the relief drew almost nothing";
}

// The ribbon draws with the bluer.bmp beside it: the user's own, which
// sonfell keeps, or else the one sonfell writes there.
TEST_F(EndToEnd, SonfellRibbonRendersWithTheBluerTextureBesideIt) {
    // 400 samples make about eight waves, as one takes 16 * pi or some 50 samples. At --scale 300
    // the crests reach about 20000 * 300 / 32000 = 187.5.
    std::vector<int16_t> samples;
    for (int i = 0; i < 400; ++i)
        samples.push_back(static_cast<int16_t>(20000 * std::sin(i / 8.0)));
    test::writeFile(path("wave.raw"), test::rawSamples(samples));
    for (const bool own : {true, false}) {
        // Sonfell keeps a texture it finds, so the one from the first pass has to go before the
        // second can show that sonfell writes its own. On the first pass there is nothing to
        // remove, which is no error.
        std::filesystem::remove(path("bluer.bmp"));
        QImage blue(8, 8, QImage::Format_RGB32);
        blue.fill(qRgb(20, 40, 230));
        if (own) {
            ASSERT_TRUE(blue.save(QString::fromStdString(path("bluer.bmp")), "BMP"));
        }
        ASSERT_EQ(runCommand(std::string(KV_SONFELL_BIN) + " --input " + path("wave.raw") +
                             " --output " + path("ribbon.3ds") + " --scale 300 --thickness 20"),
                  0);
        // The size tells whose texture is there: the user's is 8x8, the one sonfell writes 64x64.
        EXPECT_EQ(QImage(QString::fromStdString(path("bluer.bmp"))).size(),
                  own ? QSize(8, 8) : QSize(64, 64));
        // The background is a grey with equal red and blue, so it can never count as blueish
        // below.
        const QImage frame = render("ribbon.3ds", "--background solid:404040");
        // The user's texture has blue 230 and red 20, a lead of 210 where more than 60 is needed,
        // which leaves room for shading.
        const int blueish = count(frame, [](QRgb p) { return qBlue(p) > qRed(p) + 60; });
        EXPECT_GT(blueish, 500) << "the ribbon did not draw with bluer.bmp, own " << own;
    }
}

}  // namespace
}  // namespace gen
