#pragma once
#include <string>

#include "images/picture_rows.h"

namespace kv {

// Decodes a JPEG file with libjpeg into at most 256 colours chosen for the
// picture (two-pass quantisation, Floyd-Steinberg dithering, the slow
// integer DCT, fancy upsampling). Any libjpeg error or warning makes the
// decode fail; a corrupt file never ends the program. Pictures above
// kMaxPicturePixels are refused from their header. On Ok, out holds the
// picture.
Decode decodeJpeg(const std::string& fn, PictureRowsPtr& out);

}  // namespace kv
