#pragma once
#include "tools/common/text_blocks.h"
#include "tools/voxel/colour_draw.h"
#include "tools/voxel/relief.h"

namespace gen {

// Every number of a relief scene is written in a field of 10 characters and
// relies on it for separation, so a number must be finite and take at
// most 9.
bool fitsField(double v);

// True when every corner of a W x H grid has its x and z within their
// fields: what checkGridFits asks of a picture.
bool gridFits(int W, int H);

// Refuse pictures whose grid corners, and magnitudes whose heights, would
// not fit their fields; ToolError says which number and why.
void checkGridFits(const GreyMap& map);
void checkHeightsFit(const GreyMap& map, double magnitude);

// Writes the scene file text: the pivot line, then one colour group per
// band that holds quads, from band 10 down to 0, each with a random colour
// drawn as red, green, blue and its quads in pixel order; CR LF line ends.
void writeReliefScene(const Relief& relief, ColourDraw& colours, TextBlocks& out);

}  // namespace gen
