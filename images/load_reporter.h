#pragma once
#include <string>

namespace kv {

// What picture and texture loading tell the world around them: messages to
// the user, lines for the log, and the "Loading Texture" window with its
// caption, label and progress bar. Every method does nothing by default.
// A reporter is called on the thread that loads, and need not be safe to
// call from any other: the window's (LoadingWindow, a widget) is used on
// the UI thread only, where the window loads its textures and pictures.
// silentReporter and StderrReporter may be called from any thread. Only a
// reporter handed to a renderer (setLoadReporter, which the window never
// does) hears the stretched background's resample on the render thread,
// and must be safe to call from there.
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
