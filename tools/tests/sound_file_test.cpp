// sonfell's sound files with a header (through libsndfile), the mix-down
// to one 16-bit sample per frame, and the part of the sound chosen by
// Start and Length.
#include "tools/sound/sound_file.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <limits>

#include "tool_test_support.h"
#include "tools/common/tool_error.h"
#include "tools/sound/sample_mix.h"
#include "tools/sound/sample_window.h"
#include "tools/sound/sound_generate.h"

namespace gen {
namespace {

using test::readFile;

constexpr int kWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

class SoundFile : public test::ScratchTest {
protected:
    // The scene made of a sound file with the given Start and Length.
    std::string sceneOf(const std::string& sound, const std::string& start = "",
                        const std::string& length = "") {
        const RibbonRequest r{sound, path("out.3ds"), "5", "100", start, length};
        generateRibbonScene(r);
        return readFile(r.output);
    }
    std::string refusal(const std::string& sound, const std::string& start = "",
                        const std::string& length = "") {
        try {
            sceneOf(sound, start, length);
        } catch (const ToolError& e) {
            EXPECT_FALSE(std::filesystem::exists(path("out.3ds")))
                << "a refused sound wrote a scene";
            return e.what();
        }
        ADD_FAILURE() << sound << " was not refused";
        return {};
    }
};

// 16-bit mono files of every kind with a header give the raw file's scene
// byte for byte, whatever their names; the content decides, except that a
// name ending in .raw is always raw.
TEST_F(SoundFile, SixteenBitMonoFilesGiveTheScenesOfTheirRawSamples) {
    const std::vector<int16_t> samples = {320, -640, 3200, -32768, 32767, 0, -1, 1, 12345, -23456};
    test::writeFile(path("s.raw"), test::rawSamples(samples));
    const std::string fromRaw = sceneOf(path("s.raw"));
    ASSERT_EQ(test::crlfLines(fromRaw).size(), samples.size() + 2);
    const struct {
        const char* name;
        int format;
    } files[] = {
        {"s.wav", kWav16},
        {"s.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
        {"s.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16},
        {"s.au", SF_FORMAT_AU | SF_FORMAT_PCM_16},
        {"wave-without-ending", kWav16},
        {"flac.dat", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
    };
    for (const auto& f : files) {
        test::writeSoundFile16(path(f.name), f.format, 1, 8000, samples);
        EXPECT_EQ(sceneOf(path(f.name)), fromRaw) << f.name;
    }
    // The same WAV named .raw is read as raw: its header becomes samples.
    std::filesystem::copy_file(path("s.wav"), path("wav.raw"));
    const std::string header = sceneOf(path("wav.raw"));
    EXPECT_EQ(test::crlfLines(header)[1],
              "bluer.bmp (" + std::to_string(std::filesystem::file_size(path("s.wav")) / 2) + ")");
}

TEST(SampleMix, MeanOfTheChannelsRoundedHalvesToEvenAndClipped) {
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    const struct {
        std::vector<double> frame;  // in 16-bit steps
        int sample;
    } cases[] = {
        {{-32768}, -32768},   {{32767}, 32767},  {{100, 201}, 150},
        {{-3, 0}, -2},        {{1, 2}, 2},       {{2, 3}, 2},
        {{-32768, 32767}, 0}, {{1, 2, 4}, 2},    {{2, 2, 2, 3, 3, 3}, 2},
        {{1.5}, 2},           {{2.5}, 2},        {{-0.5}, 0},
        {{32767.5}, 32767},   {{40000}, 32767},  {{-40000, -40000}, -32768},
        {{nan}, 0},           {{inf, 0}, 32767}, {{inf, -inf}, 0},
    };
    for (const auto& c : cases) {
        std::vector<double> frame;
        for (double v : c.frame) frame.push_back(v / 32768);
        EXPECT_EQ(mixToSample(frame.data(), static_cast<int>(frame.size())), c.sample)
            << ::testing::PrintToString(c.frame);
    }
}

// Stereo and float files are mixed down by the same rule as the table
// above, through libsndfile's decoding.
TEST_F(SoundFile, StereoAndFloatFilesAreMixedDownToOneSample) {
    test::writeSoundFile16(
        path("stereo.wav"), kWav16, 2, 44100,
        {100, 201, -3, 0, 1, 2, 2, 3, -32768, 32767, 32767, 32767, -32768, -32768});
    EXPECT_EQ(readSound(path("stereo.wav"), {}, 10000).samples,
              (std::vector<int16_t>{150, -2, 2, 2, 0, 32767, -32768}));
    test::writeSoundFile(path("float.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 44100,
                         {0.5, -0.25, 1.5, -2.0, 1.0, 3.0 / 65536, std::nan("")});
    EXPECT_EQ(readSound(path("float.wav"), {}, 10000).samples,
              (std::vector<int16_t>{16384, -8192, 32767, -32768, 32767, 2, 0}));
}

TEST(SampleWindow, StartAndLengthInSamplesRoundedHalvesToEven) {
    const struct {
        double start;
        std::optional<double> length;
        int rate;
        int64_t total, maxSamples, first, available, used;
        bool endsEarly;
    } cases[] = {
        {0, {}, 8000, 3, 10000, 0, 3, 3, false},              // the whole sound
        {0, {}, 8000, 0, 10000, 0, 0, 0, false},              // an empty one
        {0, {}, 8000, 25000, 10000, 0, 25000, 10000, false},  // cut to 10000
        {0.5, 0.25, 1000, 3000, 10000, 500, 250, 250, false},
        {0.25, {}, 2, 3000, 10000, 0, 3000, 3000, false},        // 0.5 samples: to 0
        {0.75, 1.25, 2, 3000, 10000, 2, 2, 2, false},            // 1.5 to 2, 2.5 to 2
        {2.5, 10, 1000, 3000, 10000, 2500, 500, 500, true},      // ends with the sound
        {2.5, 0.5, 1000, 3000, 10000, 2500, 500, 500, false},    // ... exactly at its end
        {2.5, 0.5006, 1000, 3000, 10000, 2500, 500, 500, true},  // ... a sample short
        {1, 20, 1000, 30000, 10000, 1000, 20000, 10000, false},  // a long part is cut
        {1, 40, 1000, 30000, 10000, 1000, 29000, 10000, true},   // ... and ends with the sound
        {3 / 44100.0, {}, kRawRate, 10, 10000, 3, 7, 7, false},
    };
    for (const auto& c : cases) {
        const SampleWindow w = sampleWindow({c.start, c.length}, c.rate, c.total, c.maxSamples);
        EXPECT_EQ(w.first, c.first) << c.start;
        EXPECT_EQ(w.available, c.available) << c.start;
        EXPECT_EQ(w.used, c.used) << c.start;
        EXPECT_EQ(w.endsEarly, c.endsEarly) << c.start << " " << c.length.value_or(-1);
    }
    for (double start : {3.0, 3.5, 1e300}) {
        try {
            sampleWindow({start, {}}, 1000, 3000, 10000);
            ADD_FAILURE() << start << " was accepted";
        } catch (const ToolError& e) {
            EXPECT_NE(std::string(e.what()).find(
                          "lies beyond the end of the sound, which lasts 3 seconds"),
                      std::string::npos)
                << e.what();
        }
    }
    try {
        sampleWindow({2, {}}, 1000, 1000, 10000);
        ADD_FAILURE() << "a start beyond the end was accepted";
    } catch (const ToolError& e) {
        EXPECT_STREQ(e.what(),
                     "The Start of 2 seconds lies beyond the end of the sound, which lasts 1 "
                     "second.");
    }
}

// A part that the sound's end cuts short of its Length gets a note, as does
// one cut to 10000 samples; one that ends exactly with the sound gets none.
TEST_F(SoundFile, APartCutShortByTheSoundsEndGetsANote) {
    test::writeFile(path("second.raw"), test::rawSamples(std::vector<int16_t>(kRawRate, 7)));
    test::writeSoundFile16(path("ramp.wav"), kWav16, 1, 1000, std::vector<int16_t>(30000, 7));
    const struct {
        const char *sound, *start, *length;
        int64_t used;
        std::string note;
    } cases[] = {
        {"second.raw", "0.99", "0.1", 441,
         "The part chosen holds 441 samples from sample 43659 on, as the sound ends before the "
         "Length of 0.1 seconds is over; the scene was made from all 441."},
        {"ramp.wav", "29.5", "1", 500,
         "The part chosen holds 500 samples from sample 29500 on, as the sound ends before the "
         "Length of 1 second is over; the scene was made from all 500."},
        {"ramp.wav", "8", "25", 10000,
         "The part chosen holds 22000 samples from sample 8000 on, as the sound ends before the "
         "Length of 25 seconds is over; the scene was made from its first 10000, as the viewer "
         "shows at most 10000 polygons."},
        {"ramp.wav", "", "31", 10000,
         "The part chosen holds 30000 samples from sample 0 on, as the sound ends before the "
         "Length of 31 seconds is over; the scene was made from its first 10000, as the viewer "
         "shows at most 10000 polygons."},
        {"ramp.wav", "29", "1", 1000, ""},
        {"second.raw", "0.5", "0.1", 4410, ""},
    };
    for (const auto& c : cases) {
        const RibbonOutcome done =
            generateRibbonScene({path(c.sound), path("out.3ds"), "5", "100", c.start, c.length});
        EXPECT_EQ(done.used, c.used) << c.sound << " " << c.start;
        EXPECT_EQ(cutNote(done), c.note) << c.sound << " " << c.start;
        EXPECT_EQ(test::crlfLines(readFile(path("out.3ds"))).size(), 2 + size_t(c.used));
    }
}

TEST_F(SoundFile, StartAndLengthPickTheSamplesOfWavAndRawFiles) {
    std::vector<int16_t> ramp(30000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i);
    test::writeSoundFile16(path("ramp.wav"), kWav16, 1, 1000, ramp);
    Sound s = readSound(path("ramp.wav"), {0.5, 0.25}, 10000);
    ASSERT_EQ(s.samples.size(), 250u);
    EXPECT_EQ(s.samples.front(), 500);
    EXPECT_EQ(s.samples.back(), 749);

    // Raw samples count at 44100 per second.
    test::writeFile(path("ramp.raw"), test::rawSamples(ramp));
    s = readSound(path("ramp.raw"), {0.1, 0.01}, 10000);
    ASSERT_EQ(s.samples.size(), 441u);
    EXPECT_EQ(s.samples.front(), 4410);
    EXPECT_EQ(s.samples.back(), 4850);

    // A part longer than 10000 samples is cut, with a note that says so.
    const RibbonOutcome done =
        generateRibbonScene({path("ramp.wav"), path("out.3ds"), "5", "100", "8", ""});
    EXPECT_EQ(done.first, 8000);
    EXPECT_EQ(done.available, 22000);
    EXPECT_EQ(done.used, 10000);
    EXPECT_EQ(cutNote(done),
              "The part chosen holds 22000 samples from sample 8000 on; the scene was made from "
              "its first "
              "10000, as the viewer shows at most 10000 polygons.");
    EXPECT_EQ(test::crlfLines(readFile(path("out.3ds")))[3].substr(0, 28),
              "-4999 25.00 10025 -4999 25.0");
}

TEST_F(SoundFile, BadSoundFilesAndPartsAreRefusedWithTheirReason) {
    test::writeSoundFile16(path("ok.wav"), kWav16, 1, 8000, {1, 2, 3, 4});
    const std::string whole = readFile(path("ok.wav"));
    test::writeFile(path("cut.wav"), whole.substr(0, 20));         // cut in its header
    test::writeFile(path("cut-no-ending"), whole.substr(0, 20));   // the same, told by its content
    test::writeFile(path("text.wav"), "no sound in here at all");  // a .wav that is none
    test::writeFile(path("empty.flac"), "");
    for (const char* name : {"cut.wav", "cut-no-ending", "text.wav", "empty.flac"}) {
        const std::string says = refusal(path(name));
        EXPECT_EQ(says.rfind("Cannot read the sound file '" + path(name) + "': ", 0), 0u) << says;
        EXPECT_GT(says.size(), ("Cannot read the sound file '" + path(name) + "': ").size() + 5)
            << says;
    }
    EXPECT_EQ(refusal(path("ok.wav"), "0.0005"),
              "The Start of 0.0005 seconds lies beyond the end of the sound, which lasts 0.0005 "
              "seconds.");
    for (const char* start : {"-1", "x", "1,5"})
        EXPECT_EQ(
            refusal(path("ok.wav"), start),
            std::string("The Start must be a number of seconds, 0 or more, not '") + start + "'.");
    EXPECT_THROW(sceneOf(path("ok.wav"), "", "0"), ToolError);
    // A Length above 0 that rounds to no sample at the sound's own rate is
    // refused as a Length of 0 is, rather than giving an empty ribbon; one
    // just over half a sample's time gives one sample.
    test::writeFile(path("ok.raw"), test::rawSamples({1, 2, 3, 4}));
    EXPECT_EQ(refusal(path("ok.raw"), "", "1e-5"),
              "The Length of 1e-05 seconds holds no sample of the sound: it must be more than "
              "1.13379e-05 seconds at 44100 samples a second.");
    EXPECT_EQ(refusal(path("ok.wav"), "0.0001", "6.25e-5"),
              "The Length of 6.25e-05 seconds holds no sample of the sound: it must be more "
              "than 6.25e-05 seconds at 8000 samples a second.");
    EXPECT_EQ(test::crlfLines(sceneOf(path("ok.wav"), "", "6.3e-5")).size(), 3u);
}

}  // namespace
}  // namespace gen
