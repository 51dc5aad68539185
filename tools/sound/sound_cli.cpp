/*
 * Carries out sonfell's command line. runSoundCli hands the option names, the usage text and run
 * to runCli; run checks the options, passes them on as text in a RibbonRequest and reports the
 * outcome. What was written goes to standard output and the notes to standard error, so a scene
 * made with notes still ends with exit code 0.
 */
#include "tools/sound/sound_cli.h"

#include <iostream>

#include "files/scene_numbers.h"
#include "tools/common/cli_args.h"
#include "tools/common/tool_error.h"
#include "tools/sound/sample_window.h"
#include "tools/sound/sound_generate.h"

namespace gen {

namespace {

// The defaults 5 and 100 are repeated in run, and 44100 and 10000 stand as constants elsewhere
// (kRawRate, kMaxSamples); a change to one needs the other.
const char* const kUsage =
    "Usage: sonfell --input SOUND --output SCENE.3ds [--thickness 5] [--scale 100]\n"
    "               [--start SECONDS] [--length SECONDS]\n"
    "       sonfell            (opens the Wave-to-3DS processor window)\n"
    "       sonfell --help | --version\n"
    "Turns a sound into a ribbon scene: one polygon per sample, textured with\n"
    "\"bluer.bmp\" from the scene's folder, which sonfell writes there when no\n"
    "file of that name is there (one that is, is never replaced). --thickness\n"
    "is half the ribbon's depth, --scale the height of a sample of 32000.\n"
    "The sound is a file with a header that libsndfile reads (WAV, FLAC, Ogg,\n"
    "AIFF, ...: told by its first bytes or its ending), or a raw file of 16-bit\n"
    "signed little-endian samples (a name ending in .raw, or anything else).\n"
    "Channels are mixed down to one: each sample is the channels' mean as a\n"
    "16-bit value, rounded to the nearest integer (halves to the even one), so\n"
    "a 16-bit mono file gives the same ribbon as a raw file of its samples.\n"
    "The samples used start at --start seconds (default 0) and run for\n"
    "--length seconds (default: to the end), both rounded to the nearest\n"
    "sample, counted at the file's rate (44100 per second for a raw file); at\n"
    "most 10000 are used: a longer part is cut after its first 10000 samples.\n";

// Gives back the checked text rather than the number, as the request takes it. The fallback passes
// through the same check.
std::string integerOption(const CliArgs& a, const std::string& name, const char* fallback) {
    const std::string text = a.valueOr(name, fallback);
    if (!kv::parseTypedInteger(text)) throw UsageError(kv::notValidInteger(text));
    return text;
}

// The text of a seconds option when it is given, empty when not.
std::string secondsOption(const CliArgs& a, const std::string& name,
                          std::optional<double> (*parse)(const std::string&), const char* wanted) {
    // An empty text is what soundPartOf reads as "use the default".
    if (!a.has(name)) return {};
    const std::string& text = a.values.at(name);
    if (!parse(text))
        throw UsageError(name + " wants a number of seconds " + wanted + ", not '" + text + "'");
    return text;
}

int run(const CliArgs& a) {
    RibbonRequest r;
    r.sound = a.requiredFile("--input");
    r.output = a.requiredFile("--output");
    r.thickness = integerOption(a, "--thickness", "5");
    r.scale = integerOption(a, "--scale", "100");
    // These are the parsers soundPartOf uses too, so a text accepted here is not refused there.
    r.start = secondsOption(a, "--start", parseStart, "from 0 on");
    r.length = secondsOption(a, "--length", parseLength, "above 0");
    // The lambda lets done be const while the try covers the generation alone. At 44100 samples a
    // second a Length of 0.00001 is 0.441 of a sample: it passes the check above 0, and is refused
    // only once the rate is known.
    const RibbonOutcome done = [&] {
        try {
            return generateRibbonScene(r);
        } catch (const LengthWithoutSample& e) {
            // A usage error as a Length of 0 is, though only the sound's rate tells.
            throw UsageError("--length wants a number of seconds that holds a sample, " +
                             e.shortest + ", not '" + r.length + "'");
        }
    }();
    // Reached only when generation did not throw, so a failed run prints no success line.
    std::cout << "sonfell: wrote " << r.output << " (" << done.used << " polygons)\n";
    const std::string texture = textureWritten(done.texture);
    if (!texture.empty()) std::cout << "sonfell: " << texture << '\n';
    for (const std::string& note : ribbonNotes(done)) std::cerr << "sonfell: " << note << '\n';
    return 0;
}

}  // namespace

int runSoundCli(const std::vector<std::string>& args) {
    return runCli("sonfell", args,
                  {{"--input", "--output", "--thickness", "--scale", "--start", "--length"}, {}},
                  kUsage, run);
}

}  // namespace gen
