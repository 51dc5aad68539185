#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace gen {

// Command-line options of the form "--name value", switches of the form
// "--name", and "--help" and "--version".
struct CliArgs {
    bool help = false;
    bool version = false;
    std::map<std::string, std::string> values;
    std::set<std::string> switches;

    bool has(const std::string& name) const { return values.count(name) != 0; }
    bool on(const std::string& name) const { return switches.count(name) != 0; }
    // The value of an option that must be given; UsageError when missing.
    const std::string& required(const std::string& name) const;
    // The value of an option naming a file: required and not empty.
    const std::string& requiredFile(const std::string& name) const;
    // The value of an option, or fallback when it is not given.
    std::string valueOr(const std::string& name, const std::string& fallback) const;
};

// Splits args into options; each known name takes the argument after it,
// each switch stands alone. Throws UsageError (one line) for unknown
// options, a missing value or an option given twice.
CliArgs parseCliArgs(const std::vector<std::string>& args, const std::set<std::string>& known,
                     const std::set<std::string>& switches = {});

// Runs a command-line front end: --help prints usage and exits 0;
// --version prints "program VERSION" and exits 0; a
// UsageError prints "program: message" and exits 2; a ToolError prints
// "program: message" and exits 1; otherwise run's result.
struct CliOptions {
    std::set<std::string> known;     // options that take a value
    std::set<std::string> switches;  // options that stand alone
};
int runCli(const std::string& program, const std::vector<std::string>& args,
           const CliOptions& options, const std::string& usage, int (*run)(const CliArgs&));

}  // namespace gen
