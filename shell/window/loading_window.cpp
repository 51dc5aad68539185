#include "shell/window/loading_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include "models/conversion_child.h"
#include "shell/window/dialog_style.h"

namespace kv {

LoadingWindow::LoadingWindow(TextSink tell, TextSink writ, QWidget* parent)
    : QWidget(parent, Qt::Dialog), tell_(std::move(tell)), writ_(std::move(writ)) {
    setWindowTitle("Loading Texture");
    useDialogColour(this);
    Label1 = new QLabel("Loading:", this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    auto* box = new QVBoxLayout(this);
    box->addWidget(Label1);
    box->addWidget(ProgressBar1);
    Cancel = new QPushButton("Cancel", this);
    Cancel->hide();
    box->addWidget(Cancel, 0, Qt::AlignRight);
    setFixedSize(320, 80);
}

void LoadingWindow::waitForConversion(model::ConversionChild& child, const std::string& name) {
    bool cancelled = false;
    const auto connection =
        connect(Cancel, &QPushButton::clicked, [&cancelled] { cancelled = true; });
    setWindowTitle("Converting Model");
    Label1->setText("Converting: " +
                    QFileInfo(QFile::decodeName(QByteArray::fromStdString(name))).fileName());
    ProgressBar1->setRange(0, 0);  // busy: the child says nothing of its progress
    Cancel->show();
    setFixedSize(320, 120);
    setWindowModality(Qt::ApplicationModal);
    showLoading();
    // User input reaches the window (its Cancel) while the child works.
    while (!child.wait(20)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (cancelled) child.cancel();
    }
    disconnect(connection);
    hide();
    setWindowModality(Qt::NonModal);
    Cancel->hide();
    setFixedSize(320, 80);
    ProgressBar1->setRange(0, 100);
    setWindowTitle("Loading Texture");
}

// The load runs on the UI thread, so the window is put on the screen and
// painted here, at each step, with the window system's events (the window
// being mapped and exposed, paints) handled but no user input: a key or
// click waits until the load is over.
void LoadingWindow::paintNow() {
    if (!isVisible()) return;
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LoadingWindow::showLoading() {
    show();
    // A new window is on the screen only once the window system has mapped
    // it; wait for that a little, so that the first paint is seen.
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    paintNow();
}

void LoadingWindow::caption(const std::string& text) {
    setWindowTitle(QString::fromStdString(text));
    paintNow();
}

void LoadingWindow::label(const std::string& text) {
    Label1->setText(QString::fromStdString(text));
    paintNow();
}

void LoadingWindow::progressMax(int v) { ProgressBar1->setMaximum(v); }

void LoadingWindow::progressPos(int v) {
    if (ProgressBar1->value() == v) return;
    ProgressBar1->setValue(v);
    paintNow();
}

}  // namespace kv
