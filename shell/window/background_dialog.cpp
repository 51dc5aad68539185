/*
 * Lets the user edit the background settings in widgets and writes them back only on Apply or OK.
 * Each showing refills the swatches and the list through doinit; choosing a radio button then
 * enables just the controls that belong to it. Button3Click is the one place that stores into the
 * settings. Swatches and settings hold colours in different formats, so swapcolor is applied in
 * both directions.
 */
#include "shell/window/background_dialog.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

#include "images/image_loader.h"
#include "images/swapcolor.h"
#include "render/background_settings.h"
#include "shell/window/colour_swatch.h"
#include "shell/window/dialog_style.h"

namespace kv {

// The settings and the reporter are kept as references and must outlive the dialog.
BackgroundDialog::BackgroundDialog(BackgroundSettings& s, LoadReporter& rep, Choosers choosers,
                                   QWidget* parent)
    : QDialog(parent), s_(s), rep_(rep), choosers_(std::move(choosers)) {
    setWindowTitle("Background Options");
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    useDialogColour(this);
    buildControls();
    // The size hint comes from the layout, so the controls have to be built first.
    setFixedSize(sizeHint());
}

void BackgroundDialog::buildControls() {
    RadioButton1 = new QRadioButton("No Background (black fill)", this);
    RadioButton2 = new QRadioButton("Solid Color", this);
    RadioButton3 = new QRadioButton("Gradient Color", this);
    RadioButton4 = new QRadioButton("Image", this);
    // Set before the toggled signals are connected: the handler would call uncheck, which uses
    // swatches and a list that do not exist yet.
    RadioButton1->setChecked(true);
    Shape1 = new ColourSwatch(this);
    Shape2 = new ColourSwatch(this);
    Shape3 = new ColourSwatch(this);
    for (ColourSwatch* sw : {Shape1, Shape2, Shape3}) sw->onPress = [this, sw] { pick(sw); };
    CB = new QComboBox(this);
    // The position in the list is stored directly as opDType, so the entries must stay in the
    // order of the values from kCentred to kStretched.
    CB->addItems({"Centered", "Tiled", "Streched"});
    Button1 = new QPushButton("&OK", this);
    Button2 = new QPushButton("&Cancel", this);
    Button3 = new QPushButton("&Apply", this);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    const auto onSelect = [this](QRadioButton* b, void (BackgroundDialog::*handler)()) {
        // toggled fires for the button that loses the check as well as for the one that gains it;
        // only the latter may act. It also fires when code sets the check, which RadioButton4Click
        // relies on.
        connect(b, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on) (this->*handler)();
        });
    };
    onSelect(RadioButton1, &BackgroundDialog::RadioButton1Click);
    onSelect(RadioButton2, &BackgroundDialog::RadioButton2Click);
    onSelect(RadioButton3, &BackgroundDialog::RadioButton3Click);
    onSelect(RadioButton4, &BackgroundDialog::RadioButton4Click);

    auto* grid = new QGridLayout(this);
    grid->addWidget(RadioButton1, 0, 0, 1, 3);
    grid->addWidget(RadioButton2, 1, 0);
    grid->addWidget(Shape1, 1, 1);
    grid->addWidget(RadioButton3, 2, 0);
    grid->addWidget(Shape2, 2, 1);
    grid->addWidget(Shape3, 2, 2);
    grid->addWidget(RadioButton4, 3, 0);
    grid->addWidget(CB, 3, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button1, Button2, Button3}) buttons->addWidget(b);
    grid->addLayout(buttons, 4, 0, 1, 3);
}

void BackgroundDialog::showEvent(QShowEvent* e) {
    // Runs before the base class handles the event, so the controls already hold the current
    // settings.
    doinit();
    QDialog::showEvent(e);
}

void BackgroundDialog::doinit() {
    // A stored value out of range selects the nearest entry instead of leaving the list without a
    // selection.
    CB->setCurrentIndex(std::clamp<int32_t>(s_.opDType, kCentred, kStretched));
    Shape1->setColour(swapcolor(s_.opSolid));
    Shape2->setColour(swapcolor(s_.opGrad1));
    Shape3->setColour(swapcolor(s_.opGrad2));
    uncheck();
    switch (s_.opMethod) {
        case kSolidBackground:
            Shape1->setEnabled(true);
            break;
        case kGradientBackground:
            Shape2->setEnabled(true);
            Shape3->setEnabled(true);
            break;
        case kPictureBackground:
            CB->setEnabled(true);
            break;
        default:
            break;
    }
}

// Disables the controls of all the methods, so that a caller can enable its own; despite the name,
// no radio button changes.
void BackgroundDialog::uncheck() {
    for (QWidget* w : std::initializer_list<QWidget*>{Shape1, Shape2, Shape3, CB})
        w->setEnabled(false);
}

void BackgroundDialog::RadioButton1Click() { uncheck(); }

void BackgroundDialog::RadioButton2Click() {
    uncheck();
    Shape1->setEnabled(true);
}

void BackgroundDialog::RadioButton3Click() {
    uncheck();
    Shape2->setEnabled(true);
    Shape3->setEnabled(true);
}

// The picture is loaded into a block of its own and converted there, so
// the block the background in use shares with ex_ is never touched, and a
// failed load leaves ex_ as it was.
void BackgroundDialog::RadioButton4Click() {
    const QString fn = choosers_.choosePicture();
    if (fn.isEmpty()) {
        // Checking the first button unchecks this one and, through its toggled signal, runs
        // RadioButton1Click, which disables the other controls. ex_ keeps its picture.
        RadioButton1->setChecked(true);
        return;
    }
    loadBackgroundPicture(ex_, QFile::encodeName(fn).toStdString(), rep_);
    uncheck();
    CB->setEnabled(true);
}

// The picker receives the swatch's present colour and may change it; the result counts only if it
// answers true. The settings stay as they are until Apply.
void BackgroundDialog::pick(ColourSwatch* swatch) {
    uint32_t c = swatch->colour();
    if (choosers_.pickColour(c)) swatch->setColour(c);
}

int32_t BackgroundDialog::chosenMethod() const {
    if (RadioButton2->isChecked()) return kSolidBackground;
    if (RadioButton3->isChecked()) return kGradientBackground;
    if (RadioButton4->isChecked()) return kPictureBackground;
    // Black also serves as the answer when no button is checked.
    return kBlackBackground;
}

// Stores the values of every method, not just the chosen one, so the colours and picture of the
// others are there when the user switches later.
void BackgroundDialog::Button3Click() {
    s_.opMethod = chosenMethod();
    s_.opSolid = swapcolor(Shape1->colour());
    s_.opGrad1 = swapcolor(Shape2->colour());
    s_.opGrad2 = swapcolor(Shape3->colour());
    s_.opDType = CB->currentIndex();
    s_.opBakpic.set(ex_);
}

// Cancel is connected straight to reject, so it drops edits made since the last Apply but does not
// undo that Apply.
void BackgroundDialog::Button1Click() {
    Button3Click();
    accept();
}

}  // namespace kv
