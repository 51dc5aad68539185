#pragma once
#include <QWidget>

#include "tools/common/message_sink.h"

namespace gen {

// A generator's one window: its caption, and the message boxes it shows.
class ToolWindow : public QWidget {
public:
    explicit ToolWindow(const QString& caption, QWidget* parent = nullptr);

    // Where both kinds of text go (tests record them).
    void setMessageSink(const MessageSink& sink) { message_ = news_ = sink; }

protected:
    // A refusal or a warning.
    void tell(const QString& text) const { message_(text); }
    // News of a success.
    void report(const QString& text) const { news_(text); }

private:
    MessageSink message_;
    MessageSink news_;
};

}  // namespace gen
