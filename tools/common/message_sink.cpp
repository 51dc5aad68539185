#include "tools/common/message_sink.h"

#include <QMessageBox>

namespace gen {

MessageSink messageBoxSink(QWidget* parent, const QString& title) {
    return [parent, title](const QString& text) {
        QMessageBox::warning(parent, title, text, QMessageBox::Ok);
    };
}

}  // namespace gen
