#include <gtest/gtest.h>

#include <QDir>
#include <filesystem>

#include "korvane_build.h"
#include "shell/build_number.h"
#include "shell/fixed_text.h"
#include "shell/help_page.h"
#include "shell/log.h"
#include "shell/scene_folder.h"
#include "tests/support/full_disk.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_files.h"

namespace kv {
namespace {

TEST(BuildNumber, CountsStartsInTheFile) {
    const test::ScratchFolder& dir = test::scratch();
    const struct {
        std::string text;
        int32_t bld;
        std::string after;
    } cases[] = {
        {"41", 41, "42\r\n"},      {"  41 old text\r\nsecond line\r\n", 41, "42\r\n"},
        {"$10\r\n", 16, "17\r\n"}, {"-5", -5, "-4\r\n"},
        {"", 0, "1\r\n"},          {"2147483647", 2147483647, "2147483648\r\n"},
    };
    for (const auto& c : cases) {
        const std::string f = dir.path("build.txt");
        test::writeFile(f, c.text);
        const auto bld = bumpBuildNumber(f);
        ASSERT_TRUE(bld.has_value()) << c.text;
        EXPECT_EQ(*bld, c.bld) << c.text;
        EXPECT_EQ(test::readFile(f), c.after) << c.text;
    }
}

TEST(BuildNumber, MissingFileIsNoErrorAndBadFilesStayAsTheyWere) {
    const test::ScratchFolder& dir = test::scratch();
    EXPECT_FALSE(bumpBuildNumber(dir.path("none.txt")).has_value());
    EXPECT_FALSE(std::filesystem::exists(dir.path("none.txt")));
    for (const std::string text : {"forty-one", "41x", "99999999999"}) {
        test::writeFile(dir.path("bad.txt"), text);
        EXPECT_THROW(bumpBuildNumber(dir.path("bad.txt")), BuildNumberError) << text;
        EXPECT_EQ(test::readFile(dir.path("bad.txt")), text);
    }
    std::filesystem::create_directory(dir.path("folder"));
    EXPECT_THROW(bumpBuildNumber(dir.path("folder")), BuildNumberError);
}

TEST(Log, StartsAppendsAndNeverRecreates) {
    const test::ScratchFolder& dir = test::scratch();
    Log log(dir.path("korvane.log"));
    test::writeFile(dir.path("korvane.log"), "old\r\n");
    ASSERT_TRUE(log.start());
    log.writ("resize");
    log.writ("Scale : 243.75");
    EXPECT_EQ(test::readFile(dir.path("korvane.log")),
              "Korvane log.\r\nresize\r\nScale : 243.75\r\n");
    std::filesystem::remove(dir.path("korvane.log"));
    log.writ("dropped");
    EXPECT_FALSE(std::filesystem::exists(dir.path("korvane.log")));
    Log nowhere(dir.path("missing/korvane.log"));
    EXPECT_FALSE(nowhere.start());
}

// A line cut short when the disk fills up (the file size limit stands in
// for the full disk: the write stops after `room` more bytes) does not
// swallow the next one: that starts on a line of its own once there is
// room again.
TEST(Log, LineCutByAFullDiskIsEndedBeforeTheNextOne) {
    const test::ScratchFolder& dir = test::scratch();
    const std::string file = dir.path("korvane.log");
    const struct {
        rlim_t room;
        std::string after;
    } cases[] = {
        {0, "Korvane log.\r\nnext\r\n"},
        {4, "Korvane log.\r\nLoad\r\nnext\r\n"},
        {11, "Korvane log.\r\nLoading : x\r\nnext\r\n"},  // the text, no line end
        {12, "Korvane log.\r\nLoading : x\r\nnext\r\n"},  // the CR, not the LF
    };
    for (const auto& c : cases) {
        Log log(file);
        ASSERT_TRUE(log.start());
        {
            const test::FileSizeLimit full(std::filesystem::file_size(file) + c.room);
            log.writ("Loading : x");
        }
        log.writ("next");
        EXPECT_EQ(test::readFile(file), c.after) << c.room;
    }
}

TEST(FixedText, TwoDecimalsWithAPointWhateverTheLocale) {
    EXPECT_EQ(fixedText(243.75, 2), "243.75");
    EXPECT_EQ(fixedText(-1, 2), "-1.00");
    EXPECT_EQ(fixedText(449.25, 2), "449.25");
    EXPECT_EQ(fixedText(0.125, 2), "0.12");  // ties to even, as printf
    EXPECT_EQ(fixedText(1e20, 2), "100000000000000000000.00");
}

TEST(SceneFolder, NextAndPreviousInNameOrderWrappingRound) {
    const test::ScratchFolder& dir = test::scratch();
    for (const char* n : {"b.3ds", "a.3ds", "C.3DS", "notes.txt", "d.3ds.bak"})
        test::writeFile(dir.path(n), "");
    std::filesystem::create_directory(dir.path("e.3ds"));  // a folder, not a scene
    const struct {
        const char* from;
        int step;
        const char* to;
    } cases[] = {
        {"a.3ds", 1, "b.3ds"},     {"b.3ds", 1, "C.3DS"},
        {"C.3DS", 1, "a.3ds"},  // "C" sorts first
        {"a.3ds", -1, "C.3DS"},    {"C.3DS", -1, "b.3ds"},
        {"gone.3ds", 1, "C.3DS"},  // a scene deleted meanwhile: the next name after it
        {"gone.3ds", -1, "b.3ds"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(neighbourScene(dir.path(c.from), c.step), dir.path(c.to))
            << c.from << " " << c.step;

    std::filesystem::create_directory(dir.path("lone"));
    test::writeFile(dir.path("lone/only.3ds"), "");
    EXPECT_EQ(neighbourScene(dir.path("lone/only.3ds"), 1), "");
    EXPECT_EQ(neighbourScene(dir.path("lone/nothing/x.3ds"), 1), "");
}

// Help, Contents looks under the start folder, then beside the program (a
// build folder), then in the installed package's data folder; with none
// there it asks for the first, and the desktop says that it is missing.
TEST(HelpPage, StartFolderThenBesideTheProgramThenTheInstalledPackage) {
    const test::ScratchFolder& dir = test::scratch();
    const std::string start = dir.path("start") + "/", programs = dir.path("prefix/bin");
    const std::string installed =
        QDir::cleanPath(
            QString::fromStdString(programs + "/" + kHelpFolderFromPrograms + "/help.htm"))
            .toStdString();
    const std::string inStart = start + "help/help.htm", beside = programs + "/help/help.htm";
    const auto page = [&] {
        return helpPage(QString::fromStdString(start), QString::fromStdString(programs))
            .toStdString();
    };
    EXPECT_EQ(page(), inStart);
    for (const std::string& f : {installed, beside, inStart}) {
        std::filesystem::create_directories(std::filesystem::path(f).parent_path());
        test::writeFile(f, "<html></html>");
        EXPECT_EQ(page(), f);
    }
    EXPECT_EQ(installed.rfind(dir.path("prefix/"), 0), 0u)
        << installed;  // inside the install prefix
}

}  // namespace
}  // namespace kv
