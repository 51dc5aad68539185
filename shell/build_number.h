#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace kv {

// A build-number file that cannot be read or rewritten.
class BuildNumberError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The build-number file counts the viewer's starts: its first item is a
// whole number. Answers that number and rewrites the file to hold the next
// one, as a single CR LF line. A missing file is no error: nothing happens
// and the answer is empty. An empty file counts as 0. Throws
// BuildNumberError when the file cannot be read or rewritten or its first
// item is not a whole number (the file is then left as it was).
std::optional<int32_t> bumpBuildNumber(const std::string& path);

}  // namespace kv
