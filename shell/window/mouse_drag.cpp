/*
 * Keeps a drag as one held button, the last position and a running sum of motion, which a deferred
 * flush or the release passes to apply_.
 */
#include "shell/window/mouse_drag.h"

namespace kv {

bool MouseDrag::press(Qt::MouseButton button, QPoint pos) {
    if (dragging()) return true;  // a second button changes nothing
    if (button == Qt::LeftButton)
        kind_ = Kind::Turn;
    else if (button == Qt::RightButton || button == Qt::MiddleButton)
        kind_ = Kind::Move;
    else
        return false;
    button_ = button;
    last_ = pos;
    ++drag_;
    return true;
}

bool MouseDrag::move(QPoint pos) {
    if (!dragging()) return false;
    dx_ += pos.x() - last_.x();
    dy_ += pos.y() - last_.y();
    last_ = pos;
    if ((dx_ != 0 || dy_ != 0) && !asked_) {
        asked_ = true;
        // The drag's number is captured by value, so a flush that arrives after another press
        // finds a different number and leaves the new drag's motion alone.
        whenReady_([this, drag = drag_] {
            if (drag == drag_) flush();
        });
    }
    return true;
}

bool MouseDrag::release(Qt::MouseButton button) {
    if (button != button_) return dragging();
    flush();
    button_ = Qt::NoButton;
    return true;
}

void MouseDrag::cancel() {
    button_ = Qt::NoButton;
    dx_ = dy_ = 0;
    asked_ = false;
}

void MouseDrag::flush() {
    asked_ = false;
    if (dx_ == 0 && dy_ == 0) return;
    const int dx = dx_, dy = dy_;
    // Cleared before the call, so motion that arrives while apply_ runs is kept for the next
    // flush.
    dx_ = dy_ = 0;
    apply_(kind_, dx, dy);
}

}  // namespace kv
