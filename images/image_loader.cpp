#include "images/image_loader.h"

#include <new>

#include "base/rounding.h"
#include "images/bmp_reader.h"
#include "images/jpeg_decoder.h"
#include "images/resample.h"
#include "images/swapcolor.h"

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

// The part of the progress bar (in percent) a JPEG's decode fills before
// its rows are transferred: decoding costs several times the transfer.
constexpr double kJpegDecodeShare = 80;

// Where the bar stands once a picture of this type is decoded.
double decodedAt(PictureType type) { return type == PictureType::Jpeg ? kJpegDecodeShare : 0; }

// Copies the decoded rows into a pixel block, the decoder's own where it
// lends one, else a new one, and hands it to e. The bar goes on from
// `from` to 100.
void transfer(TRawImage& e, PictureRows& pic, bool showprogress, double from, LoadReporter& rep) {
    const size_t n = static_cast<size_t>(pic.W) * static_cast<size_t>(pic.H);
    std::shared_ptr<uint32_t[]> block = pic.ownBlock();
    if (!block) block.reset(new uint32_t[n]);
    for (int32_t j = 0; j < pic.H; ++j) {
        if (showprogress && j % 8 == 0) rep.progressPos(roundInt(from + j * (100 - from) / pic.H));
        pic.row(j, block.get() + static_cast<size_t>(j) * static_cast<size_t>(pic.W));
    }
    e.MX = pic.W;
    e.MY = pic.H;
    e.P = std::move(block);
}

Decode decode(PictureType type, const std::string& fn, PictureRowsPtr& pic,
              const DecodeProgress& progress) {
    try {
        return type == PictureType::Bmp ? readBmp(fn, pic) : decodeJpeg(fn, pic, progress);
    } catch (const std::bad_alloc&) {
        return Decode::Failed;
    }
}

// A picture being loaded: its type, its decoded rows (none for a name of
// no known type), and whether decoding failed (the user was told).
struct Loading {
    PictureType type = PictureType::None;
    PictureRowsPtr rows;
    bool failed = false;
};

// Logs "Loading : " + fn and decodes, with showprogress moving the bar
// as a JPEG decodes; a failure is told to the user.
Loading decodeLogged(const std::string& fn, bool showprogress, LoadReporter& rep) {
    rep.writ("Loading : " + fn);
    Loading l;
    l.type = pictureType(fn);
    if (l.type == PictureType::None) return l;
    DecodeProgress progress;
    if (showprogress)
        progress = [&rep](double done) { rep.progressPos(roundInt(done * kJpegDecodeShare)); };
    const Decode d = decode(l.type, fn, l.rows, progress);
    if (d == Decode::Ok) return l;
    rep.message(failureText(l.type, fn, d));
    l.failed = true;
    l.rows.reset();
    return l;
}

// The decoded picture made whole in e; a block that cannot be had is told
// to the user as a failed load.
bool transferred(TRawImage& e, const Loading& l, const std::string& fn, bool showprogress,
                 LoadReporter& rep) {
    try {
        transfer(e, *l.rows, showprogress, decodedAt(l.type), rep);
        return true;
    } catch (const std::bad_alloc&) {
        rep.message(failureText(l.type, fn, Decode::Failed));
        return false;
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
    const Loading l = decodeLogged(fn, showprogress, rep);
    if (l.failed) return false;
    if (l.rows && !transferred(e, l, fn, showprogress, rep)) return false;
    rep.writ("Load Successful");
    return l.rows != nullptr;
}

bool loadBackgroundPicture(TRawImage& e, const std::string& fn, LoadReporter& rep) {
    TRawImage img;
    if (!loadBMPJPEG(img, fn, false, rep)) return false;
    const size_t n = static_cast<size_t>(img.MX) * static_cast<size_t>(img.MY);
    for (size_t i = 0; i < n; ++i) img.P[i] = swapcolor(img.P[i]);
    e = std::move(img);
    return true;
}

bool loadBMPJPEGSized(TRawImage& e, const std::string& fn, int32_t wx, int32_t wy,
                      LoadReporter& rep, const std::function<void()>& beforeResize) {
    const Loading l = decodeLogged(fn, true, rep);
    if (l.failed) return false;
    const ResampleSource* runs = l.rows ? l.rows->resampleSource() : nullptr;
    const bool resize = l.rows && (l.rows->W != wx || l.rows->H != wy);
    TRawImage image;
    if (l.rows && !(runs && resize) && !transferred(image, l, fn, true, rep)) return false;
    rep.writ("Load Successful");
    if (!l.rows) return false;
    if (resize) {
        beforeResize();
        image =
            runs ? resampled(*runs, wx, wy, rep) : resampled(RawImageSource(image), wx, wy, rep);
        if (image.empty()) return false;
    }
    e = std::move(image);
    return true;
}

}  // namespace kv
