#include "shell/window/loading_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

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
    setFixedSize(320, 80);
}

void LoadingWindow::showLoading() {
    show();
    repaint();
}

void LoadingWindow::caption(const std::string& text) { setWindowTitle(QString::fromStdString(text)); }

void LoadingWindow::label(const std::string& text) {
    Label1->setText(QString::fromStdString(text));
    if (isVisible()) repaint();
}

void LoadingWindow::progressMax(int v) { ProgressBar1->setMaximum(v); }

void LoadingWindow::progressPos(int v) {
    ProgressBar1->setValue(v);
    if (isVisible()) ProgressBar1->repaint();
}

}  // namespace kv
