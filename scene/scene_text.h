#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace kv {

// A scene file read as text. A line ends at CR or at LF, and an LF right
// after a CR belongs to the same line end, so CR LF, CR and LF files all
// read line by line. Code 26 or the physical end ends the file. A blank is
// any code from 0 to 32 except 26.
class SceneText {
public:
    explicit SceneText(std::FILE* f) : f_(f) {}

    static bool isBlank(int ch) { return ch >= 0 && ch <= 32 && ch != 26; }
    static bool isLineEnd(int ch) { return ch == 13 || ch == 10; }

    // Skips blanks (line ends included); answers true when only blanks
    // remained before the end of the file.
    bool seekEof();
    // The next number's text: blanks skipped, then up to 64 non-blank
    // characters. Empty at the end of the file.
    std::string readToken();
    // Skips the rest of the current line and its line end.
    void readln();
    // The rest of the current line (its line end consumed). Characters
    // past maxLine are dropped.
    std::string readLine(size_t maxLine);
    // True when the file could not be read to its end.
    bool failed() const { return std::ferror(f_) != 0; }
    // The line the reading position is on, counted from 1: a CR LF pair,
    // a CR or an LF ends a line.
    int lineNo() const { return lines_ + 1; }

private:
    int peek();
    // Passes the character ch that peek() answered.
    void next(int ch) {
        ++pos_;
        if (ch == 13 || (ch == 10 && prev_ != 13)) ++lines_;
        prev_ = ch;
    }
    bool refill();
    // Consumes the line end ch that peek() answered (nothing at the end of
    // the file), with the LF of a CR LF pair.
    void endLine(int ch);

    std::FILE* f_;
    unsigned char buf_[65536];
    size_t len_ = 0, pos_ = 0;
    bool eof_ = false;
    int lines_ = 0;
    int prev_ = -1;
};

}  // namespace kv
