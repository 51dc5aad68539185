#pragma once
#include <string>
#include <vector>

namespace kv {

struct State;

// The lines of the key help drawn over the display surface: the keys and
// mouse buttons and what they do, each with the state it sets now (the
// step, the three turns, the outline mode, the options and quality, frozen
// or running).
std::vector<std::string> keyHelpLines(const State& s);

// The frame rate drawn over the display surface: frames per second and
// milliseconds per frame, from `frames` shown in `seconds`.
std::string frameRateText(long frames, double seconds);

}  // namespace kv
