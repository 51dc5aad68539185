#pragma once
#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace kv {

struct FrameBuffers;
struct RunCounters;
struct SceneTables;

// Form7, "Statistics": once a second while it is shown, the processor
// clock, the time and frames counted, the frame rate, the frame size and
// the scene's size. Reset restarts the count (the counters are the only
// part it writes).
class StatisticsWindow : public QDialog {
public:
    StatisticsWindow(RunCounters& counters, const FrameBuffers& frame, const SceneTables& scene,
                     std::function<double()> dayClock, QWidget* parent = nullptr);

    void initclk();
    void stoptimer();
    void updStats();
    void SpeedButton1Click();

    QToolButton* SpeedButton1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    RunCounters& counters_;
    const FrameBuffers& frame_;
    const SceneTables& scene_;
    std::function<double()> dayClock_;
};

}  // namespace kv
