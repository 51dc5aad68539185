/*
 * Builds callbacks that show a text in a message box; the two public functions differ only in the
 * QMessageBox function they pass to a shared builder.
 */
#include "tools/common/message_sink.h"

#include <QMessageBox>

namespace gen {

namespace {

// QMessageBox::warning or QMessageBox::information.
using Box = QMessageBox::StandardButton (*)(QWidget*, const QString&, const QString&,
                                            QMessageBox::StandardButtons,
                                            QMessageBox::StandardButton);

MessageSink boxSink(QWidget* parent, const QString& title, Box box) {
    // The callback holds its own copy of the title but only a bare pointer to parent, so a
    // non-null parent must outlive its calls.
    return [parent, title, box](const QString& text) {
        box(parent, title, text, QMessageBox::Ok, QMessageBox::NoButton);
    };
}

}  // namespace

MessageSink messageBoxSink(QWidget* parent, const QString& title) {
    return boxSink(parent, title, &QMessageBox::warning);
}

MessageSink newsBoxSink(QWidget* parent, const QString& title) {
    return boxSink(parent, title, &QMessageBox::information);
}

}  // namespace gen
