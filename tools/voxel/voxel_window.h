#pragma once
#include <string>

#include "tools/common/tool_window.h"

class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace gen {

// The "Voxel Generator" window: the source bitmap, the destination scene
// file (relative to the parent of the current folder), Magnitude and
// Levels, and the button that generates.
class VoxelWindow : public ToolWindow {
public:
    explicit VoxelWindow(QWidget* parent = nullptr);

    // Browse: picks the bitmap, and the current folder becomes its folder.
    void Button1Click();
    // Generate: writes the scene file or shows why not.
    void SpeedButton1Click();

    QLineEdit* Edit1;
    QPushButton* Button1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QSpinBox* SpinEdit1;
    QToolButton* SpeedButton1;
};

// Where the window writes for a Destination typed by the user: a relative
// name lands in the parent of the current folder; an absolute one is used
// as it stands; an empty one gives an empty name, which is refused.
std::string destinationPath(const QString& destination);

}  // namespace gen
