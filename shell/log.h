#pragma once
#include <string>

namespace kv {

// The viewer's log "korvane.log": one plain line per message, CR LF ended.
// start() creates or truncates it and writes "Korvane log."; it answers
// false when the file cannot be created. writ() appends a line to an
// existing log and closes the file again, so the line is on disk at once;
// when the log cannot be opened (deleted meanwhile, say) the line is
// dropped and no new log is created. A line a full disk cut short is ended
// before the next one, so that starts on a line of its own.
class Log {
public:
    explicit Log(std::string path) : path_(std::move(path)) {}
    bool start();
    void writ(const std::string& text);
    const std::string& path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }

private:
    bool write(int flags, const std::string& text);
    std::string path_;
};

}  // namespace kv
