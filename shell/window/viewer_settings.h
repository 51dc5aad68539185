#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

class QDialog;

namespace kv {

// What the viewer window takes from its surroundings; tests replace the
// parts that would wait for a person or touch the machine.
struct ViewerSettings {
    // Frames are shown one per display refresh, and drawn no faster;
    // without it they are drawn as fast as they can be.
    bool vsync = true;
    // The build-number file, read and rewritten at each start.
    std::string buildFile = "/korvanebuild.txt";
    // Measures the time-stamp counter's ticks per second.
    std::function<double()> calibrate;
    // Shows a message and waits until it has been read (a modal box); a
    // warning has the warning icon.
    std::function<void(const QString&)> tell;
    std::function<void(const QString&)> warn;
    // The Open command's file choice: a path, or empty when cancelled.
    std::function<QString()> chooseScene;
    // The screenshot's save dialog, offering `proposed`: a path, or empty.
    std::function<QString(const QString& proposed)> chooseSaveFile;
    // The colour picker, starting from a platform colour 0x00BBGGRR:
    // whether a colour was chosen, and which.
    std::function<bool(uint32_t& platformColour)> pickColour;
    // The background picture's file dialog: a path, or empty.
    std::function<QString()> choosePicture;
    // Asks the desktop to open a document (the help page); false when
    // nothing could show it.
    std::function<bool(const QString&)> openDocument;
    // The time of day in days, without a daily wrap (the key rate gate).
    std::function<double()> dayClock;
    // Shows a window modally (the About box).
    std::function<void(QDialog*)> showModal;
    // Whether Reload on Change may ask the system to watch a path; unset,
    // it asks for every path (tests stand in for a system that refuses).
    std::function<bool(const QString& path)> mayWatch;
};

}  // namespace kv
