#pragma once
#include <QDialog>
#include <QString>
#include <functional>

#include "base/types.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace kv {

class ColourSwatch;
class LoadReporter;
struct BackgroundSettings;

// Form6, "Background Options": black, a solid colour, a gradient or a
// picture, edited in the dialog and stored into the background variables
// only by Apply or OK. The dialog keeps its choice between showings;
// every showing renews the list and the swatches from the variables.
class BackgroundDialog : public QDialog {
public:
    struct Choosers {
        // The colour picker: the chosen platform colour, or nothing.
        std::function<bool(uint32_t& platformColour)> pickColour;
        // The picture's file dialog: a path, or empty when cancelled.
        std::function<QString()> choosePicture;
    };
    BackgroundDialog(BackgroundSettings& s, LoadReporter& rep, Choosers choosers,
                     QWidget* parent = nullptr);

    void doinit();
    void uncheck();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void Button1Click();  // OK: Apply, then close
    void Button3Click();  // Apply

    // The pending picture, frame pixels.
    const TRawImage& ex() const { return ex_; }

    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    ColourSwatch* Shape1 = nullptr;
    ColourSwatch* Shape2 = nullptr;
    ColourSwatch* Shape3 = nullptr;
    QComboBox* CB = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void buildControls();
    void pick(ColourSwatch* swatch);
    int32_t chosenMethod() const;

    BackgroundSettings& s_;
    LoadReporter& rep_;
    Choosers choosers_;
    // The pending picture. Its pixel block is shared with the applied
    // background after Apply and is released by whichever lets go last, so
    // a new load needs no bookkeeping of which block it may free.
    TRawImage ex_;
};

}  // namespace kv
