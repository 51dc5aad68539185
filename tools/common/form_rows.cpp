/*
 * Lays out one form row, with the buddy link letting an "&" shortcut in the label focus the field.
 */
#include "tools/common/form_rows.h"

#include <QGridLayout>
#include <QLabel>

namespace gen {

void addRow(QGridLayout* grid, int row, const char* label, QWidget* field) {
    auto* text = new QLabel(label);
    text->setBuddy(field);
    grid->addWidget(text, row, 0);
    grid->addWidget(field, row, 1);
}

}  // namespace gen
