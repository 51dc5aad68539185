#pragma once
#include <QDialog>

namespace kv {

// The screenshot progress window (Form4), the background options (Form6)
// and the statistics window (Form7): created at start-up with their
// captions, their controls still to come.
QDialog* makeScreenshotWindow(QWidget* parent);
QDialog* makeBackgroundWindow(QWidget* parent);
QDialog* makeStatisticsWindow(QWidget* parent);

}  // namespace kv
