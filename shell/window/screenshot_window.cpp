/*
 * Shows a bar that a busy caller moves forward: start() sets the range and shows the window, then
 * progress() sets each position.
 */
#include "shell/window/screenshot_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "shell/window/dialog_style.h"

namespace kv {

ScreenshotWindow::ScreenshotWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle("Screenshot");
    useDialogColour(this);
    Label1 = new QLabel("Transfering pixels:", this);
    ProgressBar1 = new QProgressBar(this);
    auto* box = new QVBoxLayout(this);
    box->addWidget(Label1);
    box->addWidget(ProgressBar1);
    setFixedSize(300, 80);
}

void ScreenshotWindow::start(int maximum) {
    ProgressBar1->setRange(0, maximum);
    // Clears the position left by an earlier run.
    ProgressBar1->setValue(0);
    show();
    repaint();
}

void ScreenshotWindow::progress(int position) {
    ProgressBar1->setValue(position);
    // Painted at once, since an ordinary update would wait for the event loop.
    ProgressBar1->repaint();
}

}  // namespace kv
