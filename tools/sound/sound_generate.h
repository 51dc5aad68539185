#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/sound/ribbon_texture.h"

namespace gen {

inline constexpr const char* kNoOutputFile =
    "Please type the name of the Output File first: it is empty.";

struct RibbonRequest {
    std::string sound;      // the sound file to read: raw, WAV, FLAC, ...
    std::string output;     // the scene file to write
    std::string thickness;  // half the ribbon's extent along z, as typed
    std::string scale;      // height of a sample of 32000, as typed
    std::string start;      // seconds into the sound, as typed; empty for 0
    std::string length;     // seconds of it to use, as typed; empty for all
};

struct RibbonOutcome {
    int64_t inFile = 0;                 // samples the sound file holds
    int64_t first = 0;                  // the first sample of the part chosen
    int64_t available = 0;              // samples the part holds
    int64_t used = 0;                   // samples that became polygons
    std::optional<double> shortLength;  // the Length, when the sound ends before it is over
    RibbonTexture texture;              // what became of bluer.bmp beside the scene
};

// Turns the part of the sound chosen by Start and Length into a ribbon
// scene file of at most 10000 polygons (a longer part is cut to its first
// 10000 samples), then writes the ribbon's texture beside it where there is
// none (provideRibbonTexture). The checks run in this order and the first
// refusal ends it with nothing written: the output name, Start and Length,
// the sound file, Thickness, Vertical Scale. Throws ToolError.
RibbonOutcome generateRibbonScene(const RibbonRequest& request,
                                  const std::function<void(int)>& progress = {});

// The note for a sound or part that was cut, by the limit of 10000
// polygons or by the sound's end within the Length; empty when none was.
std::string cutNote(const RibbonOutcome& outcome);

// The notes on a scene that was written: the cut note and the texture's
// note (textureNote), those that are not empty.
std::vector<std::string> ribbonNotes(const RibbonOutcome& outcome);

}  // namespace gen
