/*
 * Sets the title and builds both message sinks on this window.
 */
#include "tools/common/tool_window.h"

namespace gen {

ToolWindow::ToolWindow(const QString& caption, QWidget* parent)
    : QWidget(parent), message_(messageBoxSink(this, caption)), news_(newsBoxSink(this, caption)) {
    setWindowTitle(caption);
}

}  // namespace gen
