#pragma once
#include <QWidget>
#include <functional>

#include "images/load_reporter.h"

class QLabel;
class QProgressBar;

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

    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

private:
    void paintNow();

    TextSink tell_, writ_;
};

}  // namespace kv
