#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "images/picture_rows.h"

namespace kv {

// Decodes a JPEG file with libjpeg into at most 256 colours chosen for the
// picture (two-pass quantisation, Floyd-Steinberg dithering, the slow
// integer DCT, fancy upsampling). Any libjpeg error or warning makes the
// decode fail; a corrupt file never ends the program. Pictures above
// kMaxPicturePixels are refused from their header. On Ok, out holds the
// picture.
//
// progress, when given, is told the share of the decode done, from 0 to 1,
// as libjpeg works through its passes (every few rows), each time it has
// grown: it never goes back, and it is told 1 once the decode is over.
using DecodeProgress = std::function<void(double done)>;
Decode decodeJpeg(const std::string& fn, PictureRowsPtr& out, const DecodeProgress& progress = {});

// Decodes the JPEG file f from its current position row by row, keeping no
// pixels, to see whether it is whole: Ok when libjpeg reads it to its end
// without an error or warning; Failed, with libjpeg's message in why, when
// it does not ("Corrupt JPEG data: premature end of data segment" for a cut
// file); TooLarge, from its header, above maxPixels.
Decode checkJpeg(std::FILE* f, int64_t maxPixels, std::string* why);

}  // namespace kv
