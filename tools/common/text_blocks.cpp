#include "tools/common/text_blocks.h"

namespace gen {

namespace {

// Room past a block's size for the line that crosses it.
constexpr size_t kOvershoot = 4096;

}  // namespace

TextBlocks::TextBlocks(Sink sink, size_t blockSize)
    : sink_(std::move(sink)), blockSize_(blockSize) {
    text_.reserve(blockSize_ + kOvershoot);
}

void TextBlocks::handOn() {
    if (text_.empty()) return;
    sink_(text_);
    text_.clear();
}

}  // namespace gen
