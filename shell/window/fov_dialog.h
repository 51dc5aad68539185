#pragma once
#include <QSpinBox>
#include <QWidget>

class QLabel;
class QToolButton;

namespace kv {

struct MotionState;

// The field of view's spin field: whole numbers 50..500 stepped by 1. A
// number beyond the range may be typed; the field clamps it only when it
// loses the focus.
class ScaleSpinEdit : public QSpinBox {
public:
    explicit ScaleSpinEdit(QWidget* parent);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
};

// Form3, "Adjust Field-of-View": a modeless window whose OK button sets the
// projection scale to the whole number in the spin field (50 when the
// field holds no whole number). The window stays open.
class FovDialog : public QWidget {
public:
    FovDialog(MotionState& s, QWidget* parent = nullptr);

    // The View command: shows the window (or raises it), puts the rounded
    // scale into the field and the focus on it.
    void showFor();
    // The OK button.
    void SpeedButton1Click();
    void upd_scale() { SpeedButton1Click(); }

    QLabel* Label1 = nullptr;
    ScaleSpinEdit* SpinEdit1 = nullptr;
    QLabel* Label2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;

private:
    MotionState& s_;
};

}  // namespace kv
