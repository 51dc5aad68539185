/*
 * Tests the helpers for writing output files, building text in blocks, formatting fixed-width
 * numbers and parsing command lines. The file tests write through writeFileAtomically, then read
 * the target back and list the scratch folder, so both wrong content and a leftover temporary file
 * show up. Text can be given whole or by a callback that fills a TextBlocks, and linesOf supplies
 * such callbacks. The remaining tests need no files and compare results with literal values.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <stdexcept>

#include "tests/support/full_disk.h"
#include "tool_test_support.h"
#include "tools/common/atomic_write.h"
#include "tools/common/cli_args.h"
#include "tools/common/fixed_format.h"
#include "tools/common/text_blocks.h"
#include "tools/common/tool_error.h"

namespace gen {
namespace {

using test::readFile;
using test::writeFile;

class AtomicWrite : public test::ScratchTest {};

TEST_F(AtomicWrite, CreatesAndReplacesLeavingNoTemporaryFile) {
    const std::string target = path("scene.3ds");
    writeFileAtomically(target, "first\r\n");
    writeFileAtomically(target, "second\r\n");
    EXPECT_EQ(readFile(target), "second\r\n");
    // The whole folder listing is compared, so a temporary file left beside the target would
    // appear as a second entry.
    EXPECT_EQ(entries(), std::vector<std::string>{"scene.3ds"});
}

TEST_F(AtomicWrite, KeepsTheModeOfAFileItReplaces) {
    const std::string target = path("scene.3ds");
    writeFile(target, "old");
    ::chmod(target.c_str(), 0640);
    // 0640 differs from the 0644 that a common umask gives a new file, so the check passes only if
    // the mode is carried over from the old file.
    writeFileAtomically(target, "new");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(AtomicWrite, FailureKeepsTheOldFileAndNamesTheTarget) {
    const std::string target = path("missing/scene.3ds");
    try {
        writeFileAtomically(target, "x");
        FAIL() << "writing into a missing folder succeeded";
    } catch (const ToolError& e) {
        // The message has to name the path the caller asked for, not that of a temporary file.
        EXPECT_NE(std::string(e.what()).find("Cannot write '" + target + "'"), std::string::npos)
            << e.what();
    }
    // An existing directory as the target must be refused and still be there afterwards.
    std::filesystem::create_directory(path("dir"));
    EXPECT_THROW(writeFileAtomically(path("dir"), "x"), ToolError);
    EXPECT_THROW(writeFileAtomically("", "x"), ToolError);
    EXPECT_TRUE(std::filesystem::is_directory(path("dir")));
}

// Text of size bytes, lines of one repeated letter, made in blocks.
std::function<void(TextBlocks&)> linesOf(size_t size) {
    // Each round adds 99 letters and a newline, 100 bytes, so sizes should be multiples of 100:
    // 250 would give 300 bytes. The letter changes per line and wraps after z, which lets a lost
    // or swapped block show up in a comparison.
    return [size](TextBlocks& out) {
        for (size_t done = 0; done < size; done += 100) {
            out.text().append(99, static_cast<char>('a' + done / 100 % 26)).append("\n");
            out.blockDone();
        }
    };
}

TEST_F(AtomicWrite, TextMadeInBlocksIsWrittenWhole) {
    const std::string target = path("scene.3ds");
    writeFile(target, "old scene");
    std::string whole;
    TextBlocks collect([&whole](std::string_view block) { whole.append(block); });
    linesOf(300000)(collect);
    // Text short of a full block stays in the buffer until finish, so the size check must come
    // after it.
    collect.finish();
    ASSERT_EQ(whole.size(), 300000u);
    writeFileAtomically(target, linesOf(300000));
    EXPECT_EQ(readFile(target), whole);
    // A callback that adds nothing still replaces the old content, leaving an empty file.
    writeFileAtomically(target, [](TextBlocks&) {});
    EXPECT_EQ(readFile(target), "");
    EXPECT_EQ(entries(), std::vector<std::string>{"scene.3ds"});
}

// A write that fails part-way (here: the file size limit, standing in for a
// full disk) leaves the old scene whole and no temporary file behind, for
// the text given whole and made in blocks.
TEST_F(AtomicWrite, FailurePartWayKeepsTheOldFile) {
    const std::string target = path("scene.3ds");
    writeFile(target, "old scene");
    const std::function<void()> writes[] = {
        [&target] { writeFileAtomically(target, std::string(100000, 'x')); },
        [&target] { writeFileAtomically(target, linesOf(300000)); },
    };
    for (const auto& write : writes) {
        {
            // Both texts are far larger than 4096 bytes, so each write fails after it has begun.
            // The inner scope ends the limit before the checks below.
            const kv::test::FileSizeLimit limit(4096);
            EXPECT_THROW(write(), ToolError);
        }
        EXPECT_EQ(readFile(target), "old scene");
        EXPECT_EQ(entries(), std::vector<std::string>{"scene.3ds"});
    }
}

// Text whose making fails part-way: the exception goes on, the old scene
// stays and the temporary file is gone.
TEST_F(AtomicWrite, FailureWhileMakingTheTextKeepsTheOldFile) {
    const std::string target = path("scene.3ds");
    writeFile(target, "old scene");
    const auto failing = [](TextBlocks& out) {
        linesOf(200000)(out);
        throw std::runtime_error("made no more");
    };
    EXPECT_THROW(writeFileAtomically(target, failing), std::runtime_error);
    EXPECT_EQ(readFile(target), "old scene");
    EXPECT_EQ(entries(), std::vector<std::string>{"scene.3ds"});
}

TEST(TextBlocks, HandsOnFullBlocksThenTheRest) {
    std::vector<std::string> blocks;
    // With a block size of 10, two additions make 8 characters and stay; the third makes 12, which
    // are handed on whole, not split at 10. The seventh addition is left for finish. Calling
    // finish with nothing pending, before or after, must not hand on an empty block.
    TextBlocks out([&blocks](std::string_view block) { blocks.emplace_back(block); }, 10);
    out.finish();
    for (int i = 0; i < 7; ++i) {
        out.text() += "abcd";
        out.blockDone();
    }
    out.finish();
    out.finish();
    EXPECT_EQ(blocks, (std::vector<std::string>{"abcdabcdabcd", "abcdabcdabcd", "abcd"}));
    EXPECT_EQ(out.text(), "");
}

TEST(FixedField, ThreeDecimalsInTenCharacters) {
    // Negative values that round to zero keep their sign. 99999.9996 rounds up to a text that
    // fills all ten characters. The last two look like ties but are not: the double nearest 0.0005
    // lies just above it, the one nearest 1.0005 just below.
    const std::pair<double, const char*> cases[] = {
        {102.0, "   102.000"},     {-4.0, "    -4.000"},       {0.4 * 255, "   102.000"},
        {-0.0, "    -0.000"},      {0.0, "     0.000"},        {-0.0004, "    -0.000"},
        {99999.999, " 99999.999"}, {99999.9996, "100000.000"}, {-9999.999, " -9999.999"},
        {0.0005, "     0.001"},    {1.0005, "     1.000"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(fixedField(v, 3, 10), text) << v;
}

TEST(CliArgs, SplitsOptionsAndRefusesWhatItDoesNotKnow) {
    // The second argument lists the options that take a value; --help is accepted without being
    // listed.
    const CliArgs a = parseCliArgs({"--input", "a.bmp", "--help"}, {"--input", "--output"});
    EXPECT_TRUE(a.help);
    EXPECT_EQ(a.required("--input"), "a.bmp");
    // An option that is known but not given yields the fallback here, while required throws for
    // it.
    EXPECT_EQ(a.valueOr("--output", "x"), "x");
    EXPECT_THROW(a.required("--output"), UsageError);
    // Refused in turn: an unknown option, an option without its value, and one given twice.
    EXPECT_THROW(parseCliArgs({"--colour", "red"}, {"--input"}), UsageError);
    EXPECT_THROW(parseCliArgs({"--input"}, {"--input"}), UsageError);
    EXPECT_THROW(parseCliArgs({"--input", "a", "--input", "b"}, {"--input"}), UsageError);

    // A switch takes no value: what follows it is the next option.
    const CliArgs s = parseCliArgs({"--fit", "--input", "a.bmp"}, {"--input"}, {"--fit"});
    EXPECT_TRUE(s.on("--fit"));
    // Asking about a switch that this parse was never told of answers false and does not throw.
    EXPECT_FALSE(a.on("--fit"));
    EXPECT_EQ(s.required("--input"), "a.bmp");
    EXPECT_THROW(parseCliArgs({"--fit", "--fit"}, {}, {"--fit"}), UsageError);
    EXPECT_THROW(parseCliArgs({"--fit"}, {"--input"}), UsageError);
}

}  // namespace
}  // namespace gen
