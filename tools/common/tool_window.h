#pragma once
#include <QWidget>

#include "tools/common/message_sink.h"

namespace gen {

// A generator's one window: its caption, and the message boxes it shows.
class ToolWindow : public QWidget {
public:
    explicit ToolWindow(const QString& caption, QWidget* parent = nullptr);

    void setMessageSink(MessageSink sink) { message_ = std::move(sink); }

protected:
    void tell(const QString& text) const { message_(text); }

private:
    MessageSink message_;
};

}  // namespace gen
