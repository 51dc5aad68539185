/*
 * Turns the text of option values into numbers, colours and settings. Each reader checks the text
 * and either returns the value or stores it in the CliOptions it is given; text that does not fit
 * throws UsageError. Some fields are set before the rest of the text is checked, so after a throw
 * the options may be half changed.
 */
#include "shell/headless/cli_values.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "base/rounding.h"
#include "render/background_settings.h"
#include "render/render_options.h"

namespace kv {

namespace {

uint32_t parseColour(const std::string& text, const std::string& option) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(text.c_str(), &end, 16);
    // The end test catches a character that is no hex digit: "ff80zz" stops at the first z.
    if (text.size() != 6 || *end != '\0')
        throw UsageError(option + " wants colours as six hex digits RRGGBB, not '" + text + "'");
    return static_cast<uint32_t>(v);
}

// FILE[,centered|tiled|stretched]; a name that itself ends in a comma and
// one of those words needs the placement given after it.
void parsePicture(const std::string& text, CliOptions& o) {
    // The loop below uses the placement constant as the index here, so the words must stay in the
    // order of the constants from kCentred to kStretched.
    static const char* const kPlacements[] = {"centered", "tiled", "stretched"};
    o.bgPicture = text;
    o.bgPlacement = kCentred;
    // Only the last comma can start a placement: "a,b.png,tiled" gives the file "a,b.png", tiled,
    // while "a,b.png" matches no word and stays whole, centred.
    const size_t comma = text.rfind(',');
    if (comma != std::string::npos) {
        for (int32_t k = kCentred; k <= kStretched; ++k) {
            if (text.compare(comma + 1, std::string::npos, kPlacements[k]) != 0) continue;
            o.bgPicture = text.substr(0, comma);
            o.bgPlacement = k;
        }
    }
    // Reached by "image:" alone and by ",tiled", which has a placement but no name.
    if (o.bgPicture.empty()) throw UsageError("--background image: wants a picture file name");
}

}  // namespace

int cliInt(const std::string& text, const std::string& option, int lo, int hi) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would refuse
    // a good number.
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    // Empty text needs its own test, because end then points at the closing zero and the value is
    // 0. The range is checked on the long, before the cast to int could cut it.
    if (text.empty() || *end != '\0' || errno != 0 || v < lo || v > hi)
        throw UsageError(option + " wants a whole number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not '" + text + "'");
    return static_cast<int>(v);
}

double cliMilliseconds(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod also reads "nan" and "inf"; a NaN fails both comparisons, so only isfinite refuses
    // it.
    if (text.empty() || *end != '\0' || !std::isfinite(v) || v < 0 || v > 1e9)
        throw UsageError("--dt wants milliseconds from 0 to 1e9, not '" + text + "'");
    return v;
}

void cliSize(const std::string& text, CliOptions& o) {
    const size_t x = text.find('x');
    if (x == std::string::npos) throw UsageError("--size wants WxH, for example 640x480");
    o.width = cliInt(text.substr(0, x), "--size width", 4, kMaxW);
    const int h = cliInt(text.substr(x + 1), "--size height", 3, kMaxH);
    // A width of 641 gives 480.75 and so wants 481; the smallest width, 4, wants 3, which is why
    // the limits above are 4 and 3.
    const int want = static_cast<int>(roundEven(0.75 * o.width));
    if (h != want)
        throw UsageError("--size keeps the ratio 4:3: a width of " + std::to_string(o.width) +
                         " wants a height of " + std::to_string(want));
}

void cliQuality(const std::string& text, CliOptions& o) {
    if (text == "low")
        o.quality = quality::kLow;
    else if (text == "medium")
        o.quality = quality::kMedium;
    else if (text == "high")
        o.quality = quality::kHigh;
    else
        throw UsageError("--quality wants low, medium or high, not '" + text + "'");
}

void cliBackground(const std::string& text, CliOptions& o) {
    if (text == "black") {
        o.bgMethod = kBlackBackground;
    } else if (text.rfind("solid:", 0) == 0) {
        o.bgMethod = kSolidBackground;
        o.bgSolid = parseColour(text.substr(6), "--background solid:");
    } else if (text.rfind("gradient:", 0) == 0 && text.size() == 9 + 13 && text[15] == ':') {
        // "gradient:" takes 9 characters and RRGGBB:RRGGBB 13, so the middle colon is at index 15
        // and the second colour starts at 16. Any other length falls through to the general
        // message at the end.
        o.bgMethod = kGradientBackground;
        o.bgGrad1 = parseColour(text.substr(9, 6), "--background gradient:");
        o.bgGrad2 = parseColour(text.substr(16), "--background gradient:");
    } else if (text.rfind("image:", 0) == 0) {
        o.bgMethod = kPictureBackground;
        parsePicture(text.substr(6), o);
    } else {
        throw UsageError(
            "--background wants black, solid:RRGGBB, gradient:RRGGBB:RRGGBB or "
            "image:FILE[,centered|tiled|stretched]");
    }
}

}  // namespace kv
