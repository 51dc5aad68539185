#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace gen {

// Where a window sends the texts it shows the user; tests replace it.
using MessageSink = std::function<void(const QString&)>;

// Shows each text in a modal message box with an OK button: a warning, or
// with information news of what went well.
MessageSink messageBoxSink(QWidget* parent, const QString& title);
MessageSink newsBoxSink(QWidget* parent, const QString& title);

}  // namespace gen
