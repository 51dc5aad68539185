/*
 * Builds the About box: a logo painted at run time, a read-only memo with the credits and an OK
 * button, stacked in a fixed-size dialog. The constructor does all the set-up; afterwards only the
 * event filter on the memo and the button's click are at work.
 */
#include "shell/window/about_box.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "korvane_source_date.h"
#include "shell/window/dialog_style.h"

namespace kv {

namespace {

// The logo: the program's name over a dark blue to green sweep.
QPixmap logo() {
    // A new pixmap's contents are undefined until painted, so the gradient fill below has to cover
    // all of it before the text is drawn.
    QPixmap pm(360, 72);
    QPainter p(&pm);
    // The sweep runs diagonally, from the top left corner to the bottom right one; the numbers
    // repeat the pixmap's size and must change with it.
    QLinearGradient g(0, 0, 360, 72);
    g.setColorAt(0, QColor(0x05, 0x2F, 0x6E));
    g.setColorAt(1, QColor(0x00, 0x8D, 0x1A));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(0xFA, 0xFA, 0xFA));
    QFont f("Comic Sans MS", 26, QFont::Bold);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, "KoRVaNe");
    return pm;
}

// The lines are joined into a single string, since the memo takes its text as a whole.
QString memoText(const QString& isDebug) {
    return QStringList{
        "                      [Korvane Renderer]",
        "             final release 1.66 build 350",
        "",
        "   A software renderer by the korvane developers",
        "   Development started : 2026-11-01",
        "   Development ended   : 2026-12-13",
        // The source's date, not the clock's: a build of the same source
        // gives the same program.
        QString("   Compiled on         : ") + kSourceDate,
        "",
        "   Questions and bug reports:",
        "   the korvane project's issue tracker",
        "   or its developers' mailing list",
        "Compiled in " + isDebug + " mode",
    }
        .join('\n');
}

}  // namespace

// Every widget gets the dialog as its parent, so Qt deletes them with it and no destructor is
// needed.
AboutBox::AboutBox(const QString& isDebug, QWidget* parent) : QDialog(parent) {
    setWindowTitle("About");
    useDialogColour(this);
    Image1 = new QLabel(this);
    Image1->setPixmap(logo());
    // Takes its size from the pixmap, so it must come after setPixmap; the layout then cannot
    // stretch the label.
    Image1->setFixedSize(Image1->pixmap().size());
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFont(QFont("Comic Sans MS", 9));
    Memo1->setPlainText(memoText(isDebug));
    QPalette pal = Memo1->palette();
    // Base is the colour behind the text of an edit field; with the dialog's own colour and no
    // frame the memo looks like part of the dialog.
    pal.setColor(QPalette::Base, dialogColour());
    Memo1->setPalette(pal);
    // Routes the memo's events through eventFilter below; a read-only memo would still accept the
    // focus.
    Memo1->installEventFilter(this);
    Button1 = new QPushButton("&OK", this);
    // Makes Enter press OK.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    auto* box = new QVBoxLayout(this);
    box->addWidget(Image1, 0, Qt::AlignHCenter);
    box->addWidget(Memo1);
    box->addWidget(Button1, 0, Qt::AlignHCenter);
    setFixedSize(400, 380);
}

// The memo never keeps the focus: entering it moves the focus to OK.
bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    // The event still goes on to the base class afterwards; the filter itself does not swallow it.
    if (watched == Memo1 && event->type() == QEvent::FocusIn) Button1->setFocus();
    return QDialog::eventFilter(watched, event);
}

}  // namespace kv
