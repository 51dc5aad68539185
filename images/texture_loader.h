#pragma once
#include <string>

#include "base/types.h"
#include "images/load_reporter.h"

namespace kv {

// Fills a 256 x 256 texture slot from a file chosen by its ending: "PAT"
// through load, "BMP" and "JPG" through ldBmp0; any other ending (".jpeg"
// and ".jpe" too) leaves the slot as it was, without a message.
// Throws InputError from load.
void loadtexture(texture& re, const std::string& fn, LoadReporter& rep);

// Reads a PAT file: a 36-byte header and 4-byte pixels when the file is
// longer than 262000 bytes, else a 37-byte header and 3-byte pixels; pixel
// k (red, green, blue) becomes texel [k mod 256][k div 256]. A missing file
// or one too short for its pixels throws InputError ("File not found",
// "Read beyond end of file"); the texels read before stay in the slot.
// Logs "Loaded: " + s when done.
void load(texture& a, const std::string& s, LoadReporter& rep);

// Loads a BMP or JPEG picture, resamples it to 256 x 256 unless it is that
// size already, and stores it as frame pixels, texel [u][v] from column u,
// row v. A picture that does not load leaves the slot as it was.
void ldBmp0(texture& re, const std::string& fn, LoadReporter& rep);

}  // namespace kv
