#pragma once
#include <stdexcept>
#include <string>

namespace gen {

// A refusal or failure of a generator, with the text shown to the user.
class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A command-line argument that cannot be used; the text is one line.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace gen
