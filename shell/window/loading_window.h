#pragma once
#include <QWidget>
#include <functional>

#include "images/load_reporter.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace kv::model {
class ConversionChild;
}

namespace kv {

// Form2, the "Loading Texture" window: shows the texture's name and a
// progress bar while a texture loads on the UI thread, painted at each
// step. As the loaders' reporter it also passes their messages to the user
// and their log lines to the log. Use it from the UI thread only.
class LoadingWindow : public QWidget, public LoadReporter {
public:
    using TextSink = std::function<void(const std::string&)>;
    LoadingWindow(TextSink tell, TextSink writ, QWidget* parent = nullptr);

    void message(const std::string& text) override { tell_(text); }
    void writ(const std::string& text) override { writ_(text); }
    void showLoading() override;
    void hideLoading() override { hide(); }
    void caption(const std::string& text) override;
    void label(const std::string& text) override;
    void progressMax(int v) override;
    void progressPos(int v) override;

    // Shown while a model is converted in a child process, with a working
    // Cancel (which ends the child); the window is modal meanwhile, so the
    // rest of the viewer takes no input. Returns once the child has ended.
    void waitForConversion(model::ConversionChild& child, const std::string& name);

    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Cancel = nullptr;  // shown only while a model is converted

private:
    void paintNow();

    TextSink tell_, writ_;
};

}  // namespace kv
