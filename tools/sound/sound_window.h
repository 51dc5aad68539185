#pragma once
#include "tools/common/tool_window.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace gen {

// The "Wave-to-3DS processor" window: the output scene file, the Browse
// button that picks the sound file and generates at once, Thickness,
// Vertical Scale, the part of the sound to use (Start and Length in
// seconds), and the progress bar shown from the first generation on.
class SoundWindow : public ToolWindow {
public:
    explicit SoundWindow(QWidget* parent = nullptr);

    // Browse: picks the sound file (the current folder becomes its folder)
    // and generates from it.
    void Button1Click();
    // Generates from the named sound file with the window's parameters.
    void generate(const QString& soundFile);

    QLineEdit* Edit1;
    QPushButton* Button1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;  // Start
    QLineEdit* Edit5;  // Length
    QLabel* Label3;
    QProgressBar* ProgressBar1;
};

// The file dialog's choices: every sound file sonfell reads, raw sound
// files alone, and all files.
QString soundFilter();

}  // namespace gen
