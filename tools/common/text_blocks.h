#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace gen {

// Text made and handed on in blocks, so a large file is never held whole:
// a writer appends to text() and calls blockDone() wherever a block may
// end; once the text holds blockSize bytes or more it goes to the sink and
// text() starts again empty. finish() hands on what is left. What is
// appended between two blockDone() calls should be small (a line).
class TextBlocks {
public:
    using Sink = std::function<void(std::string_view block)>;

    explicit TextBlocks(Sink sink, size_t blockSize = size_t{1} << 16);

    std::string& text() { return text_; }
    void blockDone() {
        if (text_.size() >= blockSize_) handOn();
    }
    void finish() { handOn(); }

private:
    void handOn();

    Sink sink_;
    size_t blockSize_;
    std::string text_;
};

}  // namespace gen
