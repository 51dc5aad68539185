/*
 * Builds the settings that tie the viewer to the desktop by storing a function for each question
 * or message the window may have. Nothing is shown while they are built: the dialogs open when the
 * stored functions are called, and each dialog made here takes the window active at that moment as
 * its parent.
 */
#include "shell/window/default_settings.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

#include "models/model_files.h"
#include "render/clock.h"
#include "shell/window/colour_swatch.h"

namespace kv {

namespace {

// The Open dialog's filter of the model files it offers besides scenes.
QString modelFilter() {
    QStringList patterns;
    // The star goes straight before the ending, so an ending must bring its own dot, as .3ds does
    // below.
    for (const std::string& ending : model::modelEndings())
        patterns << "*" + QString::fromStdString(ending);
    patterns << "*.3ds";
    return "3-D models (" + patterns.join(' ') + ")";
}

}  // namespace

ViewerSettings defaultSettings() {
    ViewerSettings s;
    s.calibrate = measureCpuHz;
    s.dayClock = monotonicDays;
    s.tell = [](const QString& text) {
        QMessageBox::information(QApplication::activeWindow(), "Korvane", text);
    };
    s.warn = [](const QString& text) {
        QMessageBox::warning(QApplication::activeWindow(), "Korvane", text);
    };
    s.chooseScene = [] {
        // A cancelled file dialog gives an empty string, which callers must take as no choice.
        return QFileDialog::getOpenFileName(
            QApplication::activeWindow(), "Open", ".",
            "Korvane .3DS files (*.3ds);;" + modelFilter() + ";;All files (*)");
    };
    s.chooseSaveFile = [](const QString& proposed) {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), "Save As",
                                            "./" + proposed, "Bitmap (*.bmp);;PNG image (*.png)");
    };
    s.pickColour = [](uint32_t& c) {
        const QColor chosen =
            QColorDialog::getColor(platformToQColor(c), QApplication::activeWindow());
        // Cancelling yields an invalid colour; c then keeps its old value and the caller gets
        // false.
        if (!chosen.isValid()) return false;
        c = qColorToPlatform(chosen);
        return true;
    };
    s.choosePicture = [] {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), "Open Background File",
                                            ".",
                                            "Bitmaps (*.bmp);;JPEG Images (*.jpg *.jpe *.jpeg)");
    };
    s.openDocument = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    // exec runs its own event loop and returns once the dialog is closed.
    s.showModal = [](QDialog* d) { d->exec(); };
    return s;
}

}  // namespace kv
