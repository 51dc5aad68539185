#pragma once

class QGridLayout;
class QWidget;

namespace gen {

// Gives a control the name it is known by, and hands it back.
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// Puts a label and its field side by side in row `row` of the grid.
void addRow(QGridLayout* grid, int row, const char* label, QWidget* field);

}  // namespace gen
