#pragma once

namespace kv {

// Where the frame goes in the main window's client area of cw x ch pixels:
// the largest 4:3 frame that leaves a one-pixel margin, at most 1024 x 768,
// centred across when the area is wider than 4:3 and down when it is
// taller. Areas too small for the margins still give a frame of at least
// 1 x 1 pixels, never placed at a negative position.
struct FrameGeometry {
    int W = 1, H = 1;    // frame width and height
    int ox = 0, oy = 0;  // left and top of the display surface
};

FrameGeometry frameGeometry(int cw, int ch);

// Full screen: the frame frameGeometry gives for a cw x ch area, placed in
// its middle both across and down (the rest of the area shows black).
FrameGeometry centredFrameGeometry(int cw, int ch);

}  // namespace kv
