/*
 * Lets the user type the projection scale and writes it to the shared MotionState when OK is
 * pressed. showFor copies the scale into the field each time the command is given, and
 * SpeedButton1Click copies the field back; between the two, typing changes nothing in the state.
 */
#include "shell/window/fov_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

#include "base/rounding.h"
#include "render/motion_state.h"
#include "shell/window/dialog_style.h"

namespace kv {

namespace {
constexpr int kMinScale = 50, kMaxScale = 500;
}

ScaleSpinEdit::ScaleSpinEdit(QWidget* parent) : QSpinBox(parent) {
    setRange(kMinScale, kMaxScale);
    setSingleStep(1);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

// Out-of-range numbers are Intermediate, not Invalid, because Invalid would refuse the keystroke:
// 7 must be allowed on the way to 75. A lone minus sign is no number and is refused.
QValidator::State ScaleSpinEdit::validate(QString& text, int&) const {
    if (text.isEmpty()) return QValidator::Intermediate;
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok) return QValidator::Invalid;
    return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

FovDialog::FovDialog(MotionState& s, QWidget* parent) : QWidget(parent, Qt::Dialog), s_(s) {
    setWindowTitle("Adjust Field-of-View");
    useDialogColour(this);
    Label1 = new QLabel("Renderer Scale:", this);
    SpinEdit1 = new ScaleSpinEdit(this);
    Label2 = new QLabel("(larger Scale = lower Field of View)", this);
    QFont small = Label2->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    Label2->setFont(small);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText("OK");
    SpeedButton1->setAutoRaise(true);
    // Clicking OK leaves the focus in the spin field, so the click does not set off the clamping
    // done when the focus is lost.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(SpinEdit1, 0, 1);
    grid->addWidget(SpeedButton1, 0, 2);
    grid->addWidget(Label2, 1, 0, 1, 3);
    setFixedSize(sizeHint());
}

void FovDialog::showFor() {
    show();
    raise();
    activateWindow();
    const double shown = roundEven(s_.scale);
    // Clamped while still a double, so that a huge scale cannot overflow the int. A scale of 700
    // is shown as 500, but the state keeps 700 until OK is pressed.
    SpinEdit1->setValue(static_cast<int>(std::clamp(shown, double(kMinScale), double(kMaxScale))));
    SpinEdit1->setFocus();
}

void FovDialog::SpeedButton1Click() {
    bool ok = false;
    // Reads the text as typed rather than value(), so 900 sets the scale to 900, while an empty
    // field gives 50.
    const int v = SpinEdit1->cleanText().toInt(&ok);
    s_.scale = ok ? v : kMinScale;
}

}  // namespace kv
