#pragma once
#include <cstdint>
#include <string>

#include "tools/common/tool_error.h"

namespace gen {

inline constexpr const char* kNotANumber = "Please, here should be a number!";
inline constexpr const char* kNoDestination =
    "Please give the name of the scene file to write: the Destination is empty.";

// A refusal of the Magnitude; the window puts the focus back into its field.
class MagnitudeError : public ToolError {
public:
    using ToolError::ToolError;
};

struct VoxelRequest {
    std::string picture;    // the picture file to read (BMP, PNG, JPEG, ...)
    std::string output;     // the scene file to write, used as given
    std::string magnitude;  // height of one grey step, as typed
    int levels = 4;         // colour bands above the lowest one
    uint32_t seed = 0;      // of the random group colours
    bool fit = false;       // shrink a picture of more than 10000 pixels
};

struct VoxelOutcome {
    int pictureW = 0, pictureH = 0;  // the picture read
    int cellsW = 0, cellsH = 0;  // the relief's grid: the picture's size, or smaller when fitted
    int quads = 0;
    bool mergedTopBand = false;  // Levels 10 with all eleven bands in use
};

// Turns the picture into a relief scene file. The checks run in this order
// and the first refusal ends it with nothing written: Levels, the picture,
// its size, Magnitude, the output name. A picture of more than 10000 pixels
// is refused, or with fit shrunk to the largest grid of at most 10000 cells
// with its aspect (see fitSize). Throws ToolError (MagnitudeError for the
// Magnitude).
VoxelOutcome generateVoxelScene(const VoxelRequest& request);

// The notes on a scene that was written, each a phrase without a full
// stop, empty when it does not apply: "fitted the picture of W x H pixels
// to w x h cells" for a fitted picture, and the one on the top band merged
// into band 9.
std::string fitNote(const VoxelOutcome& outcome);
std::string mergeNote(const VoxelOutcome& outcome);

}  // namespace gen
