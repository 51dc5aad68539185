#pragma once
#include <string>

namespace kv {

// The viewer's log "korvane.log": one plain line per message, CR LF ended.
// start() truncates it and writes "Korvane log."; writ() appends a line and
// closes the file again, so the line is on disk at once. A log that cannot
// be written is skipped quietly.
class Log {
public:
    explicit Log(std::string path) : path_(std::move(path)) {}
    void start();
    void writ(const std::string& text);

private:
    void write(const char* mode, const std::string& text);
    std::string path_;
};

}  // namespace kv
