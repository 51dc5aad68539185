/*
 * Reads the file through one buffer, one character at a time: peek() shows the character and
 * refills when the buffer is used up, and next() passes it and keeps the line count. Each
 * character must be passed exactly once, or the line numbers drift.
 */
#include "scene/scene_text.h"

namespace kv {

bool SceneText::refill() {
    if (eof_) return false;
    len_ = std::fread(buf_, 1, sizeof buf_, f_);
    pos_ = 0;
    if (len_ == 0) eof_ = true;
    return len_ > 0;
}

int SceneText::peek() {
    if (pos_ >= len_ && !refill()) return -1;
    const int ch = buf_[pos_];
    if (ch == 26) {
        eof_ = true;
        // Cutting the buffer here hides whatever follows code 26, and eof_ stops a later refill,
        // so each further peek() answers -1.
        len_ = pos_;
        return -1;
    }
    return ch;
}

bool SceneText::seekEof() {
    int ch;
    while ((ch = peek()) >= 0 && isBlank(ch)) next(ch);
    return ch < 0;
}

std::string SceneText::readToken() {
    int ch;
    while ((ch = peek()) >= 0 && isBlank(ch)) next(ch);
    std::string t;
    // A longer run of non-blanks is split: its 65th character starts the next token.
    while (t.size() < 64 && (ch = peek()) >= 0 && !isBlank(ch)) {
        t.push_back(static_cast<char>(ch));
        next(ch);
    }
    return t;
}

void SceneText::endLine(int ch) {
    if (ch < 0) return;
    next(ch);
    // The LF may be the first byte of the next buffer, which peek() then loads. It adds no line,
    // because prev_ is 13.
    if (ch == 13 && peek() == 10) next(10);
}

void SceneText::readln() {
    int ch;
    while ((ch = peek()) >= 0 && !isLineEnd(ch)) next(ch);
    endLine(ch);
}

std::string SceneText::readLine(size_t maxLine) {
    std::string s;
    int ch;
    while ((ch = peek()) >= 0 && !isLineEnd(ch)) {
        if (s.size() < maxLine) s.push_back(static_cast<char>(ch));
        next(ch);
    }
    endLine(ch);
    return s;
}

}  // namespace kv
