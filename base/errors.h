#pragma once
#include <stdexcept>
#include <string>
#include <utility>

namespace kv {

// An input error that ends a scene load; its text is shown to the user.
// The scene reader adds where reading stopped: the file and, once the file
// is open, the line (counted from 1; 0 when there is none).
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    InputError(const std::string& text, std::string file, int line)
        : std::runtime_error(text), file_(std::move(file)), line_(line) {}

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    // "FILE, line N", "FILE" without a line, empty without a file.
    std::string where() const {
        if (file_.empty()) return {};
        return line_ > 0 ? file_ + ", line " + std::to_string(line_) : file_;
    }

private:
    std::string file_;
    int line_ = 0;
};

}  // namespace kv
