/*
 * Lays out the form and runs a generation from it. Browse asks for a sound file, then generate
 * copies the fields as text into a RibbonRequest, calls generateRibbonScene and shows the notes or
 * the refusal through tell. The numbers are not checked here: a bad one comes back as a ToolError.
 */
#include "tools/sound/sound_window.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "tools/common/form_rows.h"
#include "tools/common/tool_error.h"
#include "tools/sound/coded_sound.h"
#include "tools/sound/sound_generate.h"

namespace gen {

SoundWindow::SoundWindow(QWidget* parent)
    : ToolWindow("Wave-to-3DS processor", parent),
      Edit1(named(new QLineEdit, "Edit1")),
      Button1(named(new QPushButton("Browse"), "Button1")),
      Edit2(named(new QLineEdit("5"), "Edit2")),
      Edit3(named(new QLineEdit("100"), "Edit3")),
      Edit4(named(new QLineEdit("0"), "Edit4")),
      Edit5(named(new QLineEdit, "Edit5")),
      Label3(named(new QLabel("Progress:"), "Label3")),
      ProgressBar1(named(new QProgressBar, "ProgressBar1")) {
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
    Label3->hide();
    Edit5->setPlaceholderText("to the end");
    const QString window =
        "At most 10000 samples are used, from Start on: a longer part is cut. Seconds count at the "
        "file's rate, 44100 per second for a raw file.";
    Edit4->setToolTip(window);
    Edit5->setToolTip(window);

    // The grid is installed on this window, so the widgets added to it become the window's
    // children and are deleted with it.
    auto* grid = new QGridLayout(this);
    addRow(grid, 0, "Output File:", Edit1);
    grid->addWidget(new QLabel("Input file: "), 1, 0);
    grid->addWidget(Button1, 1, 1, Qt::AlignLeft);
    addRow(grid, 2, "Thickness:", Edit2);
    addRow(grid, 3, "Vertical Scale:", Edit3);
    addRow(grid, 4, "Start (seconds):", Edit4);
    addRow(grid, 5, "Length (seconds):", Edit5);
    grid->addWidget(Label3, 6, 0);
    grid->addWidget(ProgressBar1, 6, 1);
    grid->setColumnMinimumWidth(1, 260);
    // Keeps room for the progress row while its label and bar are hidden.
    grid->setRowMinimumHeight(6, 24);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// Blanks separate the patterns within one choice and ";;" separates the choices, as QFileDialog
// expects.
QString soundFilter() {
    QString patterns = "*.raw";
    for (const char* ending : kCodedSoundEndings) patterns += QString(" *") + ending;
    return "Sound files (" + patterns + ");;Raw sound files (*.raw);;All files (*)";
}

void SoundWindow::Button1Click() {
    // Asked before the dialog opens, so nobody picks a file in vain; generateRibbonScene checks
    // again for direct calls of generate.
    if (Edit1->text().isEmpty()) {
        tell(kNoOutputFile);
        return;
    }
    const QString name = QFileDialog::getOpenFileName(this, {}, QDir::currentPath(), soundFilter());
    // The name is empty when the dialog was cancelled.
    if (name.isEmpty()) return;
    // Has to come before generate: a relative Output File is then resolved against the sound's
    // folder.
    QDir::setCurrent(QFileInfo(name).absolutePath());
    generate(name);
}

void SoundWindow::generate(const QString& soundFile) {
    ProgressBar1->setValue(0);  // a new run starts the bar again
    ProgressBar1->show();
    Label3->show();
    // The generation runs without returning to the event loop, so the window is painted now.
    repaint();
    RibbonRequest r;
    r.sound = soundFile.toStdString();
    r.output = Edit1->text().toStdString();
    r.thickness = Edit2->text().toStdString();
    r.scale = Edit3->text().toStdString();
    // Blanks alone count as an empty field in Start and Length. Thickness and Vertical Scale are
    // passed on with their blanks.
    r.start = Edit4->text().trimmed().toStdString();
    r.length = Edit5->text().trimmed().toStdString();
    try {
        const RibbonOutcome done =
            generateRibbonScene(r, [this](int position) { ProgressBar1->setValue(position); });
        QStringList notes;
        for (const std::string& note : ribbonNotes(done)) notes << QString::fromStdString(note);
        if (!notes.isEmpty()) tell(notes.join('\n'));
    } catch (const ToolError& e) {
        tell(QString::fromStdString(e.what()));
    }
}

}  // namespace gen
