#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <random>

namespace kv {

class DisplaySurface;
struct MainMenu;
struct ProgramInfo;
struct State;
struct ViewerForms;
struct ViewerSettings;

// The commands that open a window or a document: View, Field of View and
// Statistics; Options, Background; Help, Contents and About; and File,
// Screenshot with its save dialog and progress window.
class DialogCommands {
public:
    struct Needs {
        const MainMenu& menu;
        const ViewerForms& forms;
        const ViewerSettings& settings;
        const State& s;
        const ProgramInfo& info;  // the start folder: the help page
        DisplaySurface& surface;
        std::function<void(const QString&)> warn;
    };
    explicit DialogCommands(Needs needs);

    // The screenshots' proposed names are drawn from this seed on.
    void seedNames(unsigned seed) { random_.seed(seed); }

    void adjFOV();
    void yomann();
    void About1Click();
    void Background1Click();
    void Statistics1Click();
    void do_scrsave();

private:
    Needs needs_;
    QObject slots_;            // the menu's connections end with the commands
    std::minstd_rand random_;  // screenshot names
};

}  // namespace kv
