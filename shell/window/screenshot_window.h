#pragma once
#include <QDialog>

class QLabel;
class QProgressBar;

namespace kv {

// Form4, "Screenshot": the progress of a screenshot's pixel transfer. It
// has no title-bar buttons; the command hides it when done.
class ScreenshotWindow : public QDialog {
public:
    explicit ScreenshotWindow(QWidget* parent = nullptr);

    // Shows the window with the bar from 0 to maximum.
    void start(int maximum);
    void progress(int position);

    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
};

}  // namespace kv
