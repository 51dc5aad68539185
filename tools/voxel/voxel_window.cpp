/*
 * Builds the generator's form and links its two buttons to the work. Browse fills in the picture's
 * name and moves the current folder, against which a relative destination is later resolved.
 * Generate copies the fields into a request, runs it, and shows either the outcome as sentences or
 * the text of the refusal.
 */
#include "tools/voxel/voxel_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "files/scene_numbers.h"
#include "tools/common/form_rows.h"
#include "tools/voxel/colour_draw.h"
#include "tools/voxel/generate_icon.h"
#include "tools/voxel/voxel_generate.h"

namespace gen {

namespace {

// A note as a sentence of its own.
QString sentence(const std::string& phrase) {
    QString text = QString::fromStdString(phrase);
    // Needs a phrase that is not empty, which writtenText sees to by skipping empty notes.
    text[0] = text[0].toUpper();
    return text + '.';
}

// What the window says once a scene is written: where, as a full name, and
// how many cells it holds, then the notes as sentences of their own.
QString writtenText(const VoxelOutcome& done, const std::string& output) {
    // The full name is taken from the current folder and its ".." folded: in /a/b, "../x.3ds" is
    // shown as /a/x.3ds.
    const QString where =
        QDir::cleanPath(QFileInfo(QString::fromStdString(output)).absoluteFilePath());
    QStringList lines{"Wrote " + where + ", a relief of " + QString::number(done.quads) +
                      (done.quads == 1 ? " cell." : " cells.")};
    for (const std::string& note : {fitNote(done), mergeNote(done)})
        if (!note.empty()) lines << sentence(note);
    return lines.join('\n');
}

}  // namespace

std::string destinationPath(const QString& destination) {
    // Kept empty rather than turned into "../", so that generateVoxelScene can refuse it with
    // kNoDestination.
    if (destination.isEmpty()) return {};
    if (QDir::isAbsolutePath(destination)) return destination.toStdString();
    return "../" + destination.toStdString();
}

VoxelWindow::VoxelWindow(QWidget* parent)
    : ToolWindow("Voxel Generator", parent),
      Edit1(named(new QLineEdit, "Edit1")),
      Button1(named(new QPushButton("Browse..."), "Button1")),
      Edit2(named(new QLineEdit, "Edit2")),
      Edit3(named(new QLineEdit("0.4"), "Edit3")),
      SpinEdit1(named(new QSpinBox, "SpinEdit1")),
      CheckBox1(named(new QCheckBox("Fit a larger picture to 10000 cells"), "CheckBox1")),
      SpeedButton1(named(new QToolButton, "SpeedButton1")) {
    // 0 can be picked here, but bandStep refuses it with a message.
    SpinEdit1->setRange(0, 10);
    SpinEdit1->setValue(4);
    SpeedButton1->setIcon(generateIcon());
    SpeedButton1->setIconSize(QSize(32, 32));
    // A tool button takes focus only by Tab unless told otherwise; with this a click takes it too.
    SpeedButton1->setFocusPolicy(Qt::StrongFocus);
    SpeedButton1->setToolTip("Generate the scene file");
    CheckBox1->setToolTip(
        "Shrink a picture of more than 10000 pixels to the largest grid of at most 10000 cells "
        "with the same aspect, instead of refusing it");

    auto* grid = new QGridLayout(this);
    addRow(grid, 0, "Source Bitmap:", Edit1);
    grid->addWidget(Button1, 0, 2);
    addRow(grid, 1, "Destination:", Edit2);
    addRow(grid, 2, "Magnitude:", Edit3);
    addRow(grid, 3, "Levels:", SpinEdit1);
    grid->addWidget(CheckBox1, 4, 1);
    grid->addWidget(SpeedButton1, 2, 2, 2, 1, Qt::AlignCenter);
    grid->setColumnMinimumWidth(1, 260);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
}

QString pictureFilter() {
    QStringList patterns;
    for (const QByteArray& ending : QImageReader::supportedImageFormats())
        patterns << "*." + QString::fromLatin1(ending);
    return "Pictures (" + patterns.join(' ') + ");;Bitmap (*.bmp);;All files (*)";
}

void VoxelWindow::Button1Click() {
    const QString name =
        QFileDialog::getOpenFileName(this, {}, QDir::currentPath(), pictureFilter());
    if (name.isEmpty()) return;
    Edit1->setText(name);
    // This also moves where a relative destination lands: after picking /a/b/p.png, "x.3ds" is
    // written to /a/x.3ds.
    QDir::setCurrent(QFileInfo(name).absolutePath());
}

void VoxelWindow::SpeedButton1Click() {
    VoxelRequest r;
    // Text that does not parse becomes 0, which is outside 1 to 10, so bandStep refuses it like
    // any other bad Levels.
    r.levels = kv::parseTypedInteger(SpinEdit1->cleanText().toStdString()).value_or(0);
    r.picture = Edit1->text().toStdString();
    r.output = destinationPath(Edit2->text());
    r.magnitude = Edit3->text().toStdString();
    r.seed = clockSeed();
    r.fit = CheckBox1->isChecked();
    // MagnitudeError derives from ToolError, so its handler has to stand first; otherwise the
    // general one would take it and the focus would not go back to Edit3.
    try {
        report(writtenText(generateVoxelScene(r), r.output));
    } catch (const MagnitudeError& e) {
        tell(QString::fromStdString(e.what()));
        Edit3->setFocus();
    } catch (const ToolError& e) {
        tell(QString::fromStdString(e.what()));
    }
}

}  // namespace gen
