#pragma once
#include <cstdint>
#include <random>

namespace gen {

// Draws the random colour components of the colour groups, 0 to 254, from
// a seed, so one seed always gives the same colours.
class ColourDraw {
public:
    explicit ColourDraw(uint32_t seed) : engine_(seed) {}
    int next() { return static_cast<int>((static_cast<uint64_t>(engine_()) * 255) >> 32); }

private:
    std::mt19937 engine_;
};

// A seed from the clock, different on every run.
uint32_t clockSeed();

}  // namespace gen
