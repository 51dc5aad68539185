#include "tools/common/tool_window.h"

namespace gen {

ToolWindow::ToolWindow(const QString& caption, QWidget* parent)
    : QWidget(parent), message_(messageBoxSink(this, caption)) {
    setWindowTitle(caption);
}

}  // namespace gen
