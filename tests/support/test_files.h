#pragma once
// Files the tests write and read: whole files of bytes, the lines of a
// CR LF text (the line end of scene files and of the log), and a small
// scene to show.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kv::test {

// Writes `bytes` as the whole file `name` (relative names are in the
// test's scratch folder); answers the name.
inline std::string writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
    return name;
}

// A whole file's bytes; empty when it cannot be read.
inline std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines of a CR LF text, without their line ends. Every line must end
// with CR LF, the last one too: a text that ends otherwise (a line cut
// short, LF line ends) fails the test, and its unended rest is not a line.
inline std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "text does not end with CR LF";
    return lines;
}

// A small scene of eight coloured squares about the pivot, blue in front
// of purple, as CR LF text.
inline std::string squaresScene() {
    std::string s = "0 0 0\r\n//40 90 200 (4)\r\n";
    const auto quad = [](int x, int y, int z) {
        const auto c = [](int v) { return std::to_string(v); };
        return c(x) + " " + c(y) + " " + c(z) + " " + c(x + 4) + " " + c(y) + " " + c(z) + " " +
               c(x) + " " + c(y + 4) + " " + c(z) + " " + c(x + 4) + " " + c(y + 4) + " " + c(z) +
               "\r\n";
    };
    for (int i = 0; i < 4; ++i) s += quad(-5 + 5 * (i % 2), -5 + 5 * (i / 2), -2);
    s += "//200 60 160 (4)\r\n";
    for (int i = 0; i < 4; ++i) s += quad(-7 + 10 * (i % 2), -7 + 10 * (i / 2), 2);
    return s;
}

}  // namespace kv::test
