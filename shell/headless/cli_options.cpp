/*
 * Turns the command line into a CliOptions and later carries that into the program's State.
 * parseCli lets Qt split the arguments, applies the options one by one in the order given, then
 * takes the scene argument and checks the combinations, which need the final command and scene.
 * Errors in the arguments leave as UsageError. applyCli is a separate step, so parsing alone loads
 * no background picture and touches no State.
 */
#include "shell/headless/cli_options.h"

#include <QCommandLineParser>
#include <map>

#include "images/image_loader.h"
#include "render/option_switches.h"
#include "shell/headless/cli_values.h"
#include "shell/headless/frame_pattern.h"

namespace kv {

namespace {

// Arguments travel through the parser one byte to one Latin-1 character,
// so a file name that is not valid text in the locale still names its file
// and messages quote arguments as they were typed.
QString fromBytes(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
// Undoes fromBytes exactly: each character made there is below 256 and becomes its one byte again.
std::string toBytes(const QString& s) { return s.toLatin1().toStdString(); }

// Names without dashes, each taking one value. A new option needs an entry here or in kSwitches
// and a branch in applyOption; with the entry alone it would be accepted and set nothing.
const char* const kValueOptions[] = {"render", "bench",       "convert", "polygons",
                                     "out",    "out-pattern", "size",    "frames",
                                     "dt",     "quality",     "mode",    "background"};
// These take no value, so applyOption gets an empty string for them.
const char* const kSwitches[] = {"help",  "h",     "version", "play", "no-vsync",
                                 "watch", "light", "no-pcor", "zbuf", "fsaa"};

void addOptions(QCommandLineParser& parser) {
    // Makes "-zbuf" mean the same as "--zbuf"; by default Qt would read it as the four one-letter
    // options z, b, u and f.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The value name "value" is what tells Qt that the option takes a value; the switches below
    // are added without one.
    for (const char* name : kValueOptions) parser.addOption(QCommandLineOption(name, {}, "value"));
    for (const char* name : kSwitches) parser.addOption(QCommandLineOption(name));
    parser.addPositionalArgument("scene", {}, "[SCENE.3ds]");
}

// True when every option the parser did not know was given with one dash.
bool onlyForeignOptions(const QCommandLineParser& parser, const QStringList& args) {
    // The list is empty when parsing failed for another reason, such as a missing value, and the
    // answer is then false. For "-foo" the unknown name is "foo" and "-foo" is found among the
    // arguments; for "--foo" it is not, and one such option is enough to answer false.
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty()) return false;
    for (const QString& name : unknown)
        if (!args.contains("-" + name)) return false;
    return true;
}

void setCommand(CliOptions& o, bool& seen, CliOptions::Command c) {
    // Giving the same command twice is refused too, so a second --render cannot quietly replace
    // the scene of the first.
    if (seen) throw UsageError("give only one of --render, --bench, --convert, --help, --version");
    seen = true;
    o.command = c;
}

// Which part of the command line an option belongs to.
enum class OptionKind { Command, Window, Headless };

// One option as it was met, with its value (empty for a switch).
OptionKind applyOption(const std::string& name, const std::string& value, CliOptions& o,
                       bool& commandSeen) {
    using Command = CliOptions::Command;
    // Each met option changes only its own fields, so for a repeated plain setting such as --out
    // the last one wins. Rules between options are left to the checks afterwards, because the
    // later options are not known yet.
    if (name == "help" || name == "h")
        setCommand(o, commandSeen, Command::Help);
    else if (name == "version")
        setCommand(o, commandSeen, Command::Version);
    else if (name == "render") {
        setCommand(o, commandSeen, Command::Render);
        o.scene = value;
    } else if (name == "bench") {
        setCommand(o, commandSeen, Command::Bench);
        o.scene = value;
    } else if (name == "convert") {
        setCommand(o, commandSeen, Command::Convert);
        o.scene = value;
    } else if (name == "polygons")
        o.polygons = cliInt(value, "--polygons", 1, 10000);
    else if (name == "play")
        o.play = true;
    else if (name == "no-vsync")
        o.vsync = false;
    else if (name == "watch")
        o.watch = true;
    else if (name == "out")
        o.out = value;
    else if (name == "out-pattern") {
        o.outPattern = value;
        FramePattern{value};  // a bad pattern is a usage error now, not after the scene loaded
    } else if (name == "size")
        cliSize(value, o);
    else if (name == "frames") {
        o.frames = cliInt(value, "--frames", 1, 1000000);
        // Lets parseCli tell an explicit --frames 1 from no --frames at all when it picks the
        // count for --bench.
        o.framesGiven = true;
    } else if (name == "dt")
        o.dt = cliMilliseconds(value);
    else if (name == "quality")
        cliQuality(value, o);
    else if (name == "light")
        o.light = true;
    else if (name == "no-pcor")
        o.noPcor = true;
    else if (name == "zbuf")
        o.zbuf = true;
    else if (name == "fsaa")
        o.fsaa = true;
    else if (name == "mode")
        o.mode = cliInt(value, "--mode", 0, 7);
    else if (name == "background")
        cliBackground(value, o);
    // Whatever is not named in these two lines counts as headless, so a new option for the window
    // must be added here or the window will refuse it. --render, --bench and --convert fall there
    // too, which does no harm: the headless rule applies only while the command is still Window.
    if (name == "play" || name == "no-vsync" || name == "watch") return OptionKind::Window;
    if (name == "help" || name == "h" || name == "version") return OptionKind::Command;
    return OptionKind::Headless;
}

// Positional arguments: the window's one scene; the headless commands take
// none (their scene is the value of --render or --bench).
void takeScene(const QStringList& positional, CliOptions& o) {
    // The command is still Window unless one of the command options changed it, so this must run
    // after all options have been applied.
    if (o.command != CliOptions::Command::Window) {
        if (!positional.isEmpty())
            throw UsageError("unknown argument '" + toBytes(positional.first()) + "' (see --help)");
        return;
    }
    if (positional.size() > 1) throw UsageError("give at most one scene file (see --help)");
    if (!positional.isEmpty()) o.scene = toBytes(positional.first());
}

// The rules between options once all are read; the first option met of
// the window's and of the headless commands' own.
void checkCombination(const CliOptions& o, const std::string& windowOption,
                      const std::string& headlessOption) {
    using Command = CliOptions::Command;
    // Only the first option of the wrong kind is named, in the order typed: "--zbuf --light"
    // without a command complains about --zbuf.
    if (o.command == Command::Window && !headlessOption.empty())
        throw UsageError("--" + headlessOption + " goes with --render or --bench (see --help)");
    if (o.command != Command::Window && !windowOption.empty())
        throw UsageError("--" + windowOption +
                         " is for the window, not for --render, --bench, --help or --version");
    // Relies on takeScene having filled in the scene. Other commands do not get this far with
    // --watch, as the test above has already refused it.
    if (o.watch && o.scene.empty()) throw UsageError("--watch wants a scene file");
    // The two emptiness tests are equal both when neither output was given and when both were, so
    // one comparison covers the two mistakes.
    if (o.command == Command::Render && o.out.empty() == o.outPattern.empty())
        throw UsageError("--render wants one of --out FILE.bmp and --out-pattern PATTERN");
}

// --convert takes only its output and polygon count, which nothing else takes.
void checkConvert(const CliOptions& o, const std::vector<std::string>& names) {
    const bool converting = o.command == CliOptions::Command::Convert;
    // Goes by the names as typed, not by the values, so even an option given its default value is
    // refused with --convert: "--convert m.obj --out s.3ds --frames 1" fails on --frames.
    for (const std::string& n : names) {
        if (!converting && n == "polygons")
            throw UsageError("--polygons goes with --convert (see --help)");
        if (converting && n != "convert" && n != "out" && n != "polygons")
            throw UsageError("--" + n + " does not go with --convert (see --help)");
    }
    // An --out with an empty value counts as missing, since the value is tested and not the name.
    if (converting && o.out.empty()) throw UsageError("--convert wants --out SCENE.3ds");
}

// The picture as the background dialog hands it on: loaded, then turned
// from platform colours into frame pixels.
void loadBackgroundPicture(const std::string& fn, State& s) {
    // The call with three arguments goes to the loader, a different overload, and is no recursion.
    StderrReporter rep;
    TRawImage img;
    if (!loadBackgroundPicture(img, fn, rep))
        throw UsageError("--background: cannot load the picture '" + fn +
                         "' (a BMP or JPEG file is wanted)");
    // Reached only after a successful load, so a failed one leaves the State's picture as it was.
    // The image is moved, and img must not be used afterwards.
    s.opBakpic.set(std::move(img));
}

}  // namespace

// The text is meant to be printed as it stands: it holds "%04d" and "%%", so it must not be passed
// on as a printf format. The limits and defaults it quotes are set elsewhere, such as the 200
// bench frames in parseCli, and have to be changed in both places.
std::string cliUsage() {
    return "Usage:\n"
           "  korvane [--play] [--no-vsync] [--watch] [SCENE.3ds]\n"
           "                      the viewer window, with the scene open (--play: drawing\n"
           "                      at once, no SPACE needed; no effect without a scene;\n"
           "                      --no-vsync: frames drawn as fast as they can be, not\n"
           "                      one per display refresh;\n"
           "                      --watch: the scene is read again whenever it or one of\n"
           "                      its texture files changes on disk)\n"
           "  korvane --render SCENE.3ds --out FILE.bmp [options]\n"
           "                      the last frame as a picture (a PNG for a name ending in\n"
           "                      .png, else a 24-bit BMP)\n"
           "  korvane --render SCENE.3ds --frames N --out-pattern DIR/frame_%04d.png [options]\n"
           "                      every frame of the turning scene, one picture each, named\n"
           "                      by the pattern's number (%d, %4d or %04d; %% is a percent\n"
           "                      sign): frame k is the picture of --render --frames k.\n"
           "                      Progress is shown when stderr is a terminal.\n"
           "  korvane --bench SCENE.3ds [options]\n"
           "  korvane --convert MODEL --out SCENE.3ds [--polygons N]\n"
           "                      a 3-D model (OBJ, STL, PLY, glTF, COLLADA, 3MF, OFF, FBX,\n"
           "                      3D Studio, ...) as a scene file: colour groups of its\n"
           "                      materials (at most 10), polygons paired from its\n"
           "                      triangles (at most N, 10000 by default: a larger model is\n"
           "                      simplified), centred and sized for the start-up view,\n"
           "                      lighting and depth buffer on. The window, --render and\n"
           "                      --bench open models too, converting them this way in a\n"
           "                      child process with limits on memory, time and output.\n"
           "  korvane --help | --version\n"
           "Options:\n"
           "  --size WxH          frame size, W up to 1024, H = 3W/4 (default 640x480)\n"
           "  --frames N          frames drawn (render: default 1; bench: default 200)\n"
           "  --dt MS             milliseconds of turning between rendered frames (default 20)\n"
           "  --quality Q         low, medium or high sampling of the sweep fill\n"
           "  --light             lighting on\n"
           "  --no-pcor           two-triangle fill instead of the sweep fill\n"
           "  --zbuf              depth buffer on\n"
           "  --fsaa              full-screen anti-aliasing on\n"
           "  --mode N            drawing mode 0..7: bit 0 fills, bit 1 outlines,\n"
           "                      bit 2 anti-aliased instead of plain outlines (default 1)\n"
           "  --background B      black, solid:RRGGBB, gradient:RRGGBB:RRGGBB or\n"
           "                      image:FILE[,centered|tiled|stretched] (a BMP or JPEG\n"
           "                      picture, centered by default)\n";
}

CliOptions parseCli(const std::vector<std::string>& args) {
    // Qt takes the first entry as the program's name and skips it; without it the first real
    // argument would be lost.
    QStringList list{"korvane"};
    for (const std::string& a : args) list << fromBytes(a);
    QCommandLineParser parser;
    addOptions(parser);
    // parse() reports failure to the caller, where QCommandLineParser::process() would print the
    // error and end the program itself.
    if (!parser.parse(list))
        throw UsageError(toBytes(parser.errorText()) + " (see --help)",
                         onlyForeignOptions(parser, list));

    CliOptions o;
    bool commandSeen = false;
    std::string windowOption, headlessOption;  // the first of each kind met
    std::map<QString, int> taken;              // values of each option used so far, in order
    std::vector<std::string> names;
    // Qt lists a name once for each time it was given, in the order typed, but keeps all values of
    // one option together. The counter in taken pairs them up: with "--frames 5 --frames 9" the
    // first pass takes value 0, which is 5, the second takes value 1, and o.frames ends as 9.
    for (const QString& name : parser.optionNames()) {
        names.push_back(toBytes(name));
        const bool valued = !parser.values(name).isEmpty();
        const std::string value =
            valued ? toBytes(parser.values(name).at(taken[name]++)) : std::string();
        const OptionKind kind = applyOption(toBytes(name), value, o, commandSeen);
        // A Command option also gets the headless string here, but the next line keeps it from
        // being written.
        std::string& first = kind == OptionKind::Window ? windowOption : headlessOption;
        if (kind != OptionKind::Command && first.empty()) first = toBytes(name);
    }
    // The order matters: the combination rules look at the scene, which for the window is known
    // only once the positional arguments are taken.
    takeScene(parser.positionalArguments(), o);
    checkCombination(o, windowOption, headlessOption);
    checkConvert(o, names);
    // Done last, when the command is certain: --frames may stand before or after --bench, and a
    // given count is kept.
    if (o.command == CliOptions::Command::Bench && !o.framesGiven) o.frames = 200;
    return o;
}

void applyCli(const CliOptions& o, State& s) {
    layoutFrame(s, o.width);
    setQuality(s, o.quality);
    setOption(s, MenuOption::Light, o.light);
    // The command line switches this one off while the option is stored as on, hence the negation;
    // the other three pass straight through.
    setOption(s, MenuOption::Pcor, !o.noPcor);
    setOption(s, MenuOption::Zbuf, o.zbuf);
    setOption(s, MenuOption::Fsaa, o.fsaa);
    setLineMode(s, o.mode);
    s.opMethod = o.bgMethod;
    s.opSolid = o.bgSolid;
    s.opGrad1 = o.bgGrad1;
    s.opGrad2 = o.bgGrad2;
    s.opDType = o.bgPlacement;
    // The picture file is read only when the background is a picture. A failed load throws when
    // the settings above are already in s, so the caller must not take s as unchanged.
    if (o.bgMethod == kPictureBackground) loadBackgroundPicture(o.bgPicture, s);
}

}  // namespace kv
