#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "base/types.h"
#include "images/load_reporter.h"

namespace kv {

// The last three characters of a file name, ASCII letters upper-cased (the
// whole name when it is shorter): what decides a file's type.
std::string fileEnding(const std::string& fn);

// Loads a BMP (ending "BMP") or JPEG (ending "JPG", "JPE" or "PEG") picture
// into e as platform colours 0x00BBGGRR. Logs "Loading : " + fn first and
// "Load Successful" after a load or for a name of no known type (which
// leaves e as it was). A picture that cannot be decoded, or is larger than
// 64 megapixels, is reported to the user ("Error loading " + fn + "!" for
// BMP, "Error Loading " + fn + "!" for JPEG), logs nothing further and
// leaves e as it was. With showprogress, the progress position runs from 0
// to 100 and never goes back: a JPEG's decode moves it to 80 as libjpeg
// works through the picture, then every eighth row transferred sets it to
// the share of rows done (from 80 for a JPEG, from 0 for a BMP).
// Answers true when a picture was loaded into e.
bool loadBMPJPEG(TRawImage& e, const std::string& fn, bool showprogress, LoadReporter& rep);

// As loadBMPJPEG without progress, for a background picture: the loaded
// picture turned into frame pixels 0x00RRGGBB.
bool loadBackgroundPicture(TRawImage& e, const std::string& fn, LoadReporter& rep);

// As loadBMPJPEG with progress, for a picture wanted at wx x wy: one of
// another size is resampled to it as ResizeRI does, after "Load
// Successful" is logged and beforeResize() is called. A run-length coded
// bitmap that claims far more pixels than its file holds is resampled
// straight from its runs, without a full-size block (the same pixels).
// Answers true when e holds the wx x wy picture.
bool loadBMPJPEGSized(TRawImage& e, const std::string& fn, int32_t wx, int32_t wy,
                      LoadReporter& rep, const std::function<void()>& beforeResize);

}  // namespace kv
