#pragma once
#include <string>
#include <vector>

namespace kv {

struct MotionState;
struct RenderOptions;
struct ThreadHandover;

// The lines of the key help drawn over the display surface: every key,
// menu shortcut and mouse action of the viewer and what it does, with the
// state it sets now where there is one (the step, the three turns, the
// outline mode, the options and quality, frozen or running). The first
// line heads the columns "Key", "Does" and "Now"; the key column names
// keys and buttons separated by spaces, commas and slashes.
std::vector<std::string> keyHelpLines(const MotionState& m, const RenderOptions& r,
                                      const ThreadHandover& t);

// Drawn over the middle of the display surface while no scene is open.
inline constexpr const char* kEmptyHint = "Open a scene with File, Open (Ctrl+O) or drop one here";

// The frame rate drawn over the display surface: frames per second and
// milliseconds per frame, from `frames` shown in `seconds`.
std::string frameRateText(long frames, double seconds);

}  // namespace kv
