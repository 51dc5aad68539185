#pragma once
#include <QFrame>
#include <cstdint>
#include <functional>

namespace kv {

// A colour swatch of the background dialog: shows a platform colour
// 0x00BBGGRR; a mouse press with any button on an enabled swatch runs
// onPress.
class ColourSwatch : public QFrame {
public:
    explicit ColourSwatch(QWidget* parent = nullptr);

    uint32_t colour() const { return colour_; }
    void setColour(uint32_t platformColour);
    std::function<void()> onPress;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void showColour();
    uint32_t colour_ = 0;
};

// A platform colour 0x00BBGGRR as a QColor and back.
QColor platformToQColor(uint32_t c);
uint32_t qColorToPlatform(const QColor& c);

}  // namespace kv
