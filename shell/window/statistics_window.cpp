/*
 * Shows run statistics as text, rebuilt by a one-second timer that runs only between the show and
 * hide events. Each tick reads the counters, frame size and scene tables through references, so
 * those objects must outlive the window. Reset writes a new start time and a zero frame count into
 * the shared counters, and the next tick shows the result.
 */
#include "shell/window/statistics_window.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "render/frame_buffers.h"
#include "render/run_state.h"
#include "scene/scene_tables.h"
#include "shell/statistics_text.h"
#include "shell/window/dialog_style.h"

namespace kv {

StatisticsWindow::StatisticsWindow(RunCounters& counters, const FrameBuffers& frame,
                                   const SceneTables& scene, std::function<double()> dayClock,
                                   QWidget* parent)
    : QDialog(parent),
      counters_(counters),
      frame_(frame),
      scene_(scene),
      dayClock_(std::move(dayClock)) {
    setWindowTitle("Statistics");
    useDialogColour(this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText("&Reset");
    SpeedButton1->setAutoRaise(true);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    // Stays until the first tick, a second after the window is first shown.
    Memo1 = new QPlainTextEdit("Generating Statistics...", this);
    Memo1->setReadOnly(true);
    QFont mono("Courier New", 10);
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFixedPitch(true);
    Memo1->setFont(mono);
    Button1 = new QPushButton("&Close", this);
    Button1->setDefault(true);
    // Rejecting hides the dialog, and the hide event then stops the timer.
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);  // Esc closes as well
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { updStats(); });
    auto* box = new QVBoxLayout(this);
    box->addWidget(SpeedButton1, 0, Qt::AlignLeft);
    box->addWidget(Memo1);
    box->addWidget(Button1, 0, Qt::AlignHCenter);
    setFixedSize(330, 300);
}

void StatisticsWindow::initclk() { Timer1->start(); }
void StatisticsWindow::stoptimer() { Timer1->stop(); }

void StatisticsWindow::showEvent(QShowEvent* e) {
    initclk();
    QDialog::showEvent(e);
}

void StatisticsWindow::hideEvent(QHideEvent* e) {
    stoptimer();
    QDialog::hideEvent(e);
}

void StatisticsWindow::updStats() {
    StatisticsInput in;
    in.cpuHz = counters_.CPU_Hz;
    // Both times are in days and must come from the same clock: a start of 2.25 and a reading of
    // 2.75 give 0.5, or twelve hours.
    in.elapsedDays = dayClock_() - counters_.itim;
    in.frames = counters_.br;
    // mx and my are the highest column and row, so 639 means a width of 640.
    in.width = frame_.mx + 1;
    in.height = frame_.my + 1;
    in.polygons = scene_.p;
    in.textures = scene_.u;
    QStringList lines;
    for (const std::string& l : statisticsLines(in)) lines << QString::fromStdString(l);
    Memo1->setPlainText(lines.join('\n'));
}

void StatisticsWindow::SpeedButton1Click() {
    // Start time and frame count are reset together; otherwise the rate would divide frames and
    // time from different spans.
    counters_.itim = dayClock_();
    counters_.br = 0;
}

}  // namespace kv
