/*
 * Makes three dialogs that differ only in caption; makeDialog gives each the shared colour and
 * hands it to `parent`, which deletes it, while a null parent leaves that to the caller.
 */
#include "shell/window/pending_forms.h"

#include "shell/window/dialog_style.h"

namespace kv {

namespace {

QDialog* makeDialog(const char* caption, QWidget* parent) {
    auto* d = new QDialog(parent);
    d->setWindowTitle(caption);
    useDialogColour(d);
    return d;
}

}  // namespace

QDialog* makeScreenshotWindow(QWidget* parent) { return makeDialog("Screenshot", parent); }
QDialog* makeBackgroundWindow(QWidget* parent) { return makeDialog("Background Options", parent); }
QDialog* makeStatisticsWindow(QWidget* parent) { return makeDialog("Statistics", parent); }

}  // namespace kv
