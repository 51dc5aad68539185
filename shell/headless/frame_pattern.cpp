/*
 * Splits a pattern once, in the constructor, into the text before and after its frame number, so
 * that name() only pads the digits and joins the parts. A bad pattern throws there, before any
 * name is made.
 */
#include "shell/headless/frame_pattern.h"

#include "shell/headless/cli_options.h"

namespace kv {

namespace {

[[noreturn]] void badPattern(const std::string& pattern, const std::string& why) {
    throw UsageError("--out-pattern '" + pattern + "' " + why +
                     " (one frame number: %d, %4d or %04d; %% for a percent sign)");
}

}  // namespace

FramePattern::FramePattern(const std::string& pattern) {
    bool numberSeen = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        std::string& text = numberSeen ? after_ : before_;
        if (pattern[i] != '%') {
            text += pattern[i];
            continue;
        }
        // j looks ahead past the percent sign; i is then set to the last character used, as the
        // loop steps once more.
        size_t j = i + 1;
        if (j < pattern.size() && pattern[j] == '%') {
            text += '%';
            i = j;
            continue;
        }
        if (numberSeen) badPattern(pattern, "has more than one frame number");
        if (j < pattern.size() && pattern[j] == '0') {
            pad_ = '0';
            ++j;
        }
        // One digit at most: "%04d" gives width 4 padded with zeros, while "%10d" is refused at
        // its 0.
        if (j < pattern.size() && pattern[j] >= '1' && pattern[j] <= '9')
            width_ = pattern[j++] - '0';
        if (j >= pattern.size() || pattern[j] != 'd')
            badPattern(pattern, "has a % that is not a frame number");
        numberSeen = true;
        i = j;
    }
    if (!numberSeen) badPattern(pattern, "has no frame number");
}

std::string FramePattern::name(int frame) const {
    std::string digits = std::to_string(frame);
    // A longer number is never cut: frame 12345 under %04d stays "12345".
    if (digits.size() < static_cast<size_t>(width_))
        digits.insert(0, static_cast<size_t>(width_) - digits.size(), pad_);
    return before_ + digits + after_;
}

}  // namespace kv
