#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kv {

// Form5, the "About" box: the logo, the program's credits and the build
// mode it was compiled in, and an OK button. Shown modally.
class AboutBox : public QDialog {
public:
    // isDebug: the build mode text ("RELEASE").
    AboutBox(const QString& isDebug, QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kv
