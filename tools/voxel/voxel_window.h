#pragma once
#include <string>

#include "tools/common/tool_window.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace gen {

// The "Voxel Generator" window: the source picture, the destination scene
// file (relative to the parent of the current folder), Magnitude, Levels,
// whether a larger picture is fitted, and the button that generates.
class VoxelWindow : public ToolWindow {
public:
    explicit VoxelWindow(QWidget* parent = nullptr);

    // Browse: picks the picture, and the current folder becomes its folder.
    void Button1Click();
    // Generate: writes the scene file and says where, or shows why not.
    void SpeedButton1Click();

    QLineEdit* Edit1;
    QPushButton* Button1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QSpinBox* SpinEdit1;
    QCheckBox* CheckBox1;  // Fit
    QToolButton* SpeedButton1;
};

// The file dialog's choices: every picture type Qt reads, bitmaps alone,
// and all files.
QString pictureFilter();

// Where the window writes for a Destination typed by the user: a relative
// name lands in the parent of the current folder; an absolute one is used
// as it stands; an empty one gives an empty name, which is refused.
std::string destinationPath(const QString& destination);

}  // namespace gen
