#pragma once
#include <QPoint>
#include <Qt>
#include <functional>

namespace kv {

// A drag over the main window: the left button turns the scene, the right
// or middle button moves it. Motion is added up and handed on in one piece
// when `whenReady` runs the flush it is given (the window runs it after the
// next frame the display lets go, the moment a hold of the render thread
// costs least, or after the waiting events when the renderer is frozen),
// so a fast drag asks for at most one hold per frame. Releasing the button
// hands on what is left at once.
class MouseDrag {
public:
    enum class Kind { Turn, Move };
    // Applies a motion of (dx, dy) pixels.
    using Apply = std::function<void(Kind kind, int dx, int dy)>;
    // Runs `flush` once, later.
    using WhenReady = std::function<void(std::function<void()> flush)>;

    MouseDrag(Apply apply, WhenReady whenReady)
        : apply_(std::move(apply)), whenReady_(std::move(whenReady)) {}

    // Each answers whether the event belongs to a drag (and was taken).
    bool press(Qt::MouseButton button, QPoint pos);
    bool move(QPoint pos);
    bool release(Qt::MouseButton button);
    // Drops the drag and whatever motion has not been handed on.
    void cancel();
    bool dragging() const { return button_ != Qt::NoButton; }

private:
    void flush();

    Apply apply_;
    WhenReady whenReady_;
    Qt::MouseButton button_ = Qt::NoButton;
    Kind kind_ = Kind::Turn;
    QPoint last_;
    int dx_ = 0, dy_ = 0;  // gathered, not yet handed on
    bool asked_ = false;   // a flush is on its way
    unsigned drag_ = 0;    // counts drags, so a late flush of an ended one does nothing
};

}  // namespace kv
