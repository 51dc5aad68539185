/*
 * Splits a command line into options and runs a tool with them. runCli is the frame around it: it
 * parses all arguments first, answers help and version itself, and hands the rest to run.
 * Complaints travel as exceptions from the parser, the accessors or run, and become exit codes in
 * runCli alone.
 */
#include "tools/common/cli_args.h"

#include <iostream>

#include "korvane_build.h"
#include "tools/common/tool_error.h"

namespace gen {

const std::string& CliArgs::required(const std::string& name) const {
    const auto it = values.find(name);
    if (it == values.end()) throw UsageError(name + " is required (see --help)");
    return it->second;
}

const std::string& CliArgs::requiredFile(const std::string& name) const {
    const std::string& value = required(name);
    if (value.empty()) throw UsageError(name + " wants a file name, not an empty text");
    return value;
}

std::string CliArgs::valueOr(const std::string& name, const std::string& fallback) const {
    const auto it = values.find(name);
    // An option given with an empty value yields that empty text, not the fallback.
    return it == values.end() ? fallback : it->second;
}

CliArgs parseCliArgs(const std::vector<std::string>& args, const std::set<std::string>& known,
                     const std::set<std::string>& switches) {
    CliArgs out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out.help = true;
            continue;
        }
        if (a == "--version") {
            out.version = true;
            continue;
        }
        if (switches.count(a) != 0) {
            if (!out.switches.insert(a).second) throw UsageError(a + " is given twice");
            continue;
        }
        if (known.count(a) == 0) throw UsageError("unknown argument '" + a + "' (see --help)");
        if (i + 1 >= args.size()) throw UsageError(a + " wants a value");
        // The next argument is taken whatever it looks like: for a known "--out", the pair "--out
        // --help" stores "--help" as the value and requests no help. emplace leaves the first
        // value in place and reports a repeat.
        if (!out.values.emplace(a, args[++i]).second) throw UsageError(a + " is given twice");
    }
    return out;
}

int runCli(const std::string& program, const std::vector<std::string>& args,
           const CliOptions& options, const std::string& usage, int (*run)(const CliArgs&)) {
    try {
        const CliArgs parsed = parseCliArgs(args, options.known, options.switches);
        // Help wins when both flags are set. Neither reaches run, so options that run requires may
        // be missing here, but an unknown argument has already thrown.
        if (parsed.help) {
            std::cout << usage;
            return 0;
        }
        if (parsed.version) {
            std::cout << program << ' ' << kv::kVersion << '\n';
            return 0;
        }
        return run(parsed);
    } catch (const UsageError& e) {
        std::cerr << program << ": " << e.what() << '\n';
        return 2;
    } catch (const ToolError& e) {
        std::cerr << program << ": " << e.what() << '\n';
        return 1;
    }
}

}  // namespace gen
