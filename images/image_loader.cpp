#include "images/image_loader.h"

#include <new>

#include "images/bmp_reader.h"
#include "images/jpeg_decoder.h"
#include "render/rounding.h"

namespace kv {

namespace {

enum class PictureType { None, Bmp, Jpeg };

PictureType pictureType(const std::string& fn) {
    const std::string ext = fileEnding(fn);
    if (ext == "BMP") return PictureType::Bmp;
    if (ext == "JPG" || ext == "JPE" || ext == "PEG") return PictureType::Jpeg;
    return PictureType::None;
}

std::string failureText(PictureType type, const std::string& fn, Decode d) {
    std::string text = (type == PictureType::Bmp ? "Error loading " : "Error Loading ") + fn + "!";
    if (d == Decode::TooLarge) text += " Pictures of more than 64 megapixels are not loaded.";
    return text;
}

// Copies the decoded rows into a pixel block, the decoder's own where it
// lends one, else a new one, and hands it to e.
void transfer(TRawImage& e, PictureRows& pic, bool showprogress, LoadReporter& rep) {
    const size_t n = static_cast<size_t>(pic.W) * static_cast<size_t>(pic.H);
    std::shared_ptr<uint32_t[]> block = pic.ownBlock();
    if (!block) block.reset(new uint32_t[n]);
    for (int32_t j = 0; j < pic.H; ++j) {
        if (showprogress && j % 8 == 0) rep.progressPos(roundInt(j * 100.0 / pic.H));
        pic.row(j, block.get() + static_cast<size_t>(j) * static_cast<size_t>(pic.W));
    }
    e.MX = pic.W;
    e.MY = pic.H;
    e.P = std::move(block);
}

Decode decode(PictureType type, const std::string& fn, PictureRowsPtr& pic) {
    try {
        return type == PictureType::Bmp ? readBmp(fn, pic) : decodeJpeg(fn, pic);
    } catch (const std::bad_alloc&) {
        return Decode::Failed;
    }
}

}  // namespace

std::string fileEnding(const std::string& fn) {
    std::string ext = fn.size() > 3 ? fn.substr(fn.size() - 3) : fn;
    for (char& ch : ext)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return ext;
}

bool loadBMPJPEG(TRawImage& e, const std::string& fn, bool showprogress, LoadReporter& rep) {
    rep.writ("Loading : " + fn);
    const PictureType type = pictureType(fn);
    if (type == PictureType::None) {
        rep.writ("Load Successful");
        return false;
    }
    PictureRowsPtr pic;
    Decode d = decode(type, fn, pic);
    if (d == Decode::Ok) {
        try {
            transfer(e, *pic, showprogress, rep);
        } catch (const std::bad_alloc&) {
            d = Decode::Failed;
        }
    }
    if (d != Decode::Ok) {
        rep.message(failureText(type, fn, d));
        return false;
    }
    rep.writ("Load Successful");
    return true;
}

}  // namespace kv
