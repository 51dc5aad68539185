#pragma once
#include <string>

namespace kv {

// The file names of a series of frames: a pattern with one frame number in
// it, written %d, or %Nd and %0Nd for a number at least N places wide
// (padded with blanks or zeros, N from 1 to 9); %% stands for a percent
// sign. "shots/frame_%04d.png" names frame 7 "shots/frame_0007.png".
class FramePattern {
public:
    // Throws UsageError for a pattern without exactly one frame number or
    // with any other % sequence.
    explicit FramePattern(const std::string& pattern);

    // The name of frame `frame` (counted from 1).
    std::string name(int frame) const;

private:
    std::string before_, after_;
    int width_ = 0;
    char pad_ = ' ';
};

}  // namespace kv
