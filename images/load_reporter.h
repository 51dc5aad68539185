#pragma once
#include <string>

namespace kv {

// What picture and texture loading tell the world around them: messages to
// the user, lines for the log, and the "Loading Texture" window with its
// caption, label and progress bar. Every method does nothing by default.
// The resampler reports progress from the render thread too (stretched
// backgrounds), so an implementation must be safe to call from any thread.
class LoadReporter {
public:
    virtual ~LoadReporter() = default;
    // A message the user must see (a modal box in a window shell).
    virtual void message(const std::string&) {}
    // One line for the viewer's log.
    virtual void writ(const std::string&) {}
    // The loading window.
    virtual void showLoading() {}
    virtual void hideLoading() {}
    virtual void caption(const std::string&) {}
    virtual void label(const std::string&) {}
    virtual void progressMax(int) {}
    virtual void progressPos(int) {}
};

// A reporter that drops everything; shared, stateless, thread-safe.
LoadReporter& silentReporter();

// A reporter that writes messages to the standard error stream, one line
// each, and drops everything else. Thread-safe.
class StderrReporter : public LoadReporter {
public:
    void message(const std::string& text) override;
};

}  // namespace kv
