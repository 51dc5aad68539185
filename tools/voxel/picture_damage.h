#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace gen {

// True when the GIF file on descriptor fd holds its first picture's data
// whole: the file reaches the end of that picture's data blocks. False for
// a file cut before or inside them, which Qt's reader would fill out with
// the background and read without a word. A file that is no GIF, or holds
// no picture, counts as whole: its reader refuses it.
bool gifFirstFrameWhole(int fd);

// Refuses, before Qt decodes it, a JPEG or GIF file f (at its start) whose
// data is damaged: a JPEG that libjpeg cannot read to its end without an
// error or warning (the viewer's rule), a GIF cut within its first picture.
// Other pictures, and one above maxPixels, are left to the reader. Leaves
// f at its start. Throws ToolError naming the file.
void refuseDamagedPicture(std::FILE* f, const std::string& path, int64_t maxPixels);

}  // namespace gen
