#include "shell/window/default_settings.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include "render/clock.h"

namespace kv {

ViewerSettings defaultSettings() {
    ViewerSettings s;
    s.calibrate = measureCpuHz;
    s.dayClock = timeOfDay;
    s.tell = [](const QString& text) {
        QMessageBox::information(QApplication::activeWindow(), "Korvane", text);
    };
    s.chooseScene = [] {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), "Open", ".",
                                            "Korvane .3DS files (*.3ds)");
    };
    s.openDocument = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    s.showModal = [](QDialog* d) { d->exec(); };
    return s;
}

}  // namespace kv
