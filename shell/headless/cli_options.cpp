#include "shell/headless/cli_options.h"

#include <cmath>
#include <cstdlib>

#include "images/image_loader.h"
#include "images/swapcolor.h"
#include "render/rounding.h"

namespace kv {

namespace {

int parseInt(const std::string& text, const std::string& option, int lo, int hi) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || v < lo || v > hi)
        throw UsageError(option + " wants a whole number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not '" + text + "'");
    return static_cast<int>(v);
}

uint32_t parseColour(const std::string& text, const std::string& option) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(text.c_str(), &end, 16);
    if (text.size() != 6 || *end != '\0')
        throw UsageError(option + " wants colours as six hex digits RRGGBB, not '" + text + "'");
    return static_cast<uint32_t>(v);
}

void parseSize(const std::string& text, CliOptions& o) {
    const size_t x = text.find('x');
    if (x == std::string::npos) throw UsageError("--size wants WxH, for example 640x480");
    o.width = parseInt(text.substr(0, x), "--size width", 4, kMaxW);
    const int h = parseInt(text.substr(x + 1), "--size height", 3, kMaxH);
    const int want = static_cast<int>(roundEven(0.75 * o.width));
    if (h != want)
        throw UsageError("--size keeps the ratio 4:3: a width of " + std::to_string(o.width) +
                         " wants a height of " + std::to_string(want));
}

void parseQuality(const std::string& text, CliOptions& o) {
    if (text == "low") o.quality = 1.2;
    else if (text == "medium") o.quality = 1.8;
    else if (text == "high") o.quality = 3.0;
    else throw UsageError("--quality wants low, medium or high, not '" + text + "'");
}

// FILE[,centered|tiled|stretched]; a name that itself ends in a comma and
// one of those words needs the placement given after it.
void parsePicture(const std::string& text, CliOptions& o) {
    static const char* const kPlacements[] = {"centered", "tiled", "stretched"};
    o.bgPicture = text;
    o.bgPlacement = 0;
    const size_t comma = text.rfind(',');
    if (comma != std::string::npos) {
        for (int32_t k = 0; k < 3; ++k) {
            if (text.compare(comma + 1, std::string::npos, kPlacements[k]) != 0) continue;
            o.bgPicture = text.substr(0, comma);
            o.bgPlacement = k;
        }
    }
    if (o.bgPicture.empty()) throw UsageError("--background image: wants a picture file name");
}

// The picture as the background dialog hands it on: loaded, then turned
// from platform colours into frame pixels.
void loadBackgroundPicture(const std::string& fn, State& s) {
    StderrReporter rep;
    TRawImage img;
    if (!loadBMPJPEG(img, fn, false, rep))
        throw UsageError("--background: cannot load the picture '" + fn +
                         "' (a BMP or JPEG file is wanted)");
    const size_t n = static_cast<size_t>(img.MX) * static_cast<size_t>(img.MY);
    for (size_t i = 0; i < n; ++i) img.P[i] = swapcolor(img.P[i]);
    s.opBakpic.set(std::move(img));
}

void parseBackground(const std::string& text, CliOptions& o) {
    if (text == "black") {
        o.bgMethod = 0;
    } else if (text.rfind("solid:", 0) == 0) {
        o.bgMethod = 1;
        o.bgSolid = parseColour(text.substr(6), "--background solid:");
    } else if (text.rfind("gradient:", 0) == 0 && text.size() == 9 + 13 && text[15] == ':') {
        o.bgMethod = 2;
        o.bgGrad1 = parseColour(text.substr(9, 6), "--background gradient:");
        o.bgGrad2 = parseColour(text.substr(16), "--background gradient:");
    } else if (text.rfind("image:", 0) == 0) {
        o.bgMethod = 3;
        parsePicture(text.substr(6), o);
    } else {
        throw UsageError(
            "--background wants black, solid:RRGGBB, gradient:RRGGBB:RRGGBB or "
            "image:FILE[,centered|tiled|stretched]");
    }
}

}  // namespace

std::string cliUsage() {
    return "Usage:\n"
           "  korvane [--play] [--no-vsync] [SCENE.3ds]\n"
           "                      the viewer window, with the scene open (--play: drawing\n"
           "                      at once, no SPACE needed; --no-vsync: frames drawn as\n"
           "                      fast as they can be, not one per display refresh)\n"
           "  korvane --render SCENE.3ds --out FILE.bmp [options]\n"
           "  korvane --bench SCENE.3ds [options]\n"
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
    CliOptions o;
    bool commandSeen = false;
    const auto setCommand = [&](CliOptions::Command c) {
        if (commandSeen) throw UsageError("give only one of --render, --bench, --help, --version");
        commandSeen = true;
        o.command = c;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + " wants a value");
            return args[++i];
        };
        if (a == "--help" || a == "-h") setCommand(CliOptions::Command::Help);
        else if (a == "--version") setCommand(CliOptions::Command::Version);
        else if (a == "--render") { setCommand(CliOptions::Command::Render); o.scene = value(); }
        else if (a == "--bench") { setCommand(CliOptions::Command::Bench); o.scene = value(); }
        else if (a == "--out") o.out = value();
        else if (a == "--size") parseSize(value(), o);
        else if (a == "--frames") { o.frames = parseInt(value(), a, 1, 1000000); o.framesGiven = true; }
        else if (a == "--dt") {
            const std::string& t = value();
            char* end = nullptr;
            o.dt = std::strtod(t.c_str(), &end);
            if (t.empty() || *end != '\0' || !std::isfinite(o.dt) || o.dt < 0 || o.dt > 1e9)
                throw UsageError("--dt wants milliseconds from 0 to 1e9, not '" + t + "'");
        }
        else if (a == "--quality") parseQuality(value(), o);
        else if (a == "--light") o.light = true;
        else if (a == "--no-pcor") o.noPcor = true;
        else if (a == "--zbuf") o.zbuf = true;
        else if (a == "--fsaa") o.fsaa = true;
        else if (a == "--mode") o.mode = parseInt(value(), a, 0, 7);
        else if (a == "--background") parseBackground(value(), o);
        else throw UsageError("unknown argument '" + a + "' (see --help)");
    }
    if (o.command == CliOptions::Command::Render && o.out.empty())
        throw UsageError("--render wants --out FILE.bmp");
    if (o.command == CliOptions::Command::Bench && !o.framesGiven) o.frames = 200;
    return o;
}

void applyCli(const CliOptions& o, State& s) {
    layoutFrame(s, o.width);
    s.eQuality = o.quality;
    s.mpLight = o.light ? 1 : 0;
    s.pcOn = o.noPcor ? 0 : 1;
    s.zBufferOn = o.zbuf;
    s.fsaaChecked = o.fsaa;
    s.gc = o.mode;
    s.gt = (o.mode & 1) != 0;
    s.gl = (o.mode & 2) != 0;
    s.lFastt = (o.mode & 4) == 0;
    s.opMethod = o.bgMethod;
    s.opSolid = o.bgSolid;
    s.opGrad1 = o.bgGrad1;
    s.opGrad2 = o.bgGrad2;
    s.opDType = o.bgPlacement;
    if (o.bgMethod == 3) loadBackgroundPicture(o.bgPicture, s);
}

}  // namespace kv
