#pragma once
#include <functional>
#include <string>

class QWidget;

namespace kv {

class AboutBox;
class BackgroundDialog;
class FovDialog;
class LoadingWindow;
class ScreenshotWindow;
class StatisticsWindow;
struct ProgramInfo;
struct State;
struct ViewerSettings;

// The main window's other windows, made with it and owned by it (Qt
// children of it): the texture and conversion progress (Form2), the field
// of view (Form3), the screenshot progress (Form4), About (Form5), the
// background (Form6) and the statistics (Form7).
struct ViewerForms {
    LoadingWindow& Form2;
    FovDialog& Form3;
    ScreenshotWindow& Form4;
    AboutBox& Form5;
    BackgroundDialog& Form6;
    StatisticsWindow& Form7;
};

// The loader's messages and log lines go to warn and writ; the dialogs
// take their choosers and clocks from settings.
using FormText = std::function<void(const std::string&)>;
ViewerForms makeViewerForms(QWidget* owner, State& s, const ProgramInfo& info,
                            const ViewerSettings& settings, FormText warn, FormText writ);

}  // namespace kv
