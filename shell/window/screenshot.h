#pragma once
#include <QImage>
#include <QString>
#include <functional>
#include <random>

namespace kv {

// The proposed screenshot name: "korvanE_", four random digits, ".bmp".
QString screenshotName(std::minstd_rand& random);

// Saves the last shown frame as a w x h picture: what lies outside the
// shown frame (none yet, or one of another size) is black. A name ending
// in ".png" (any case) is saved as PNG, anything else as a 24-bit BMP.
// The file is written beside its target and renamed into place when
// complete, every step checked, so a failure (a full disk too) leaves no
// partial file and an existing file untouched; only a regular file (or a
// link to one, written through) is replaced. progress(j) is called after
// every 32nd row j.
// Answers false when the picture cannot be saved.
bool saveScreenshot(const QImage& shown, int w, int h, const QString& path,
                    const std::function<void(int)>& progress);

}  // namespace kv
