/*
 * Small helpers for tests that work on real files: a folder that lives as long as its object,
 * whole-file reading and writing, and CR LF text to feed in or take apart. Files are handled as
 * raw bytes throughout, so line ends reach a test exactly as they were written.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kv::test {

// A fresh scratch folder, removed afterwards.
class ScratchFolder {
public:
    // The process id keeps test programs running side by side apart. Within one process the names
    // must differ, since a second object with the same name would wipe the first one's folder.
    explicit ScratchFolder(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() /
               ("shell_tests_" + std::to_string(::getpid()) + "_" + name)) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~ScratchFolder() {
        // The error_code overloads keep a failed clean-up from throwing, which in a destructor
        // would end the program.
        std::error_code ec;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lines of a CR LF text, without their line ends.
inline std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Text after the last CR LF is left out: "a\r\nb" gives just "a".
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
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
    // The last of these has its low corner at 0 0 and spans 0 to 4 both ways.
    for (int i = 0; i < 4; ++i) s += quad(-5 + 5 * (i % 2), -5 + 5 * (i / 2), -2);
    s += "//200 60 160 (4)\r\n";
    for (int i = 0; i < 4; ++i) s += quad(-7 + 10 * (i % 2), -7 + 10 * (i / 2), 2);
    return s;
}

}  // namespace kv::test
