/*
 * Fills a texture slot from a picture file, picking the reader by the file's ending. PAT files are
 * read in one block and unpacked texel by texel, so a short file throws after part of the slot may
 * have been filled. BMP and JPG pictures go into a raw image at the slot's size first, and the
 * slot is written only once that has succeeded. Both readers hold a LoadingShown, whose destructor
 * hides the window on return and on a throw alike.
 */
#include "images/texture_loader.h"

#include <cstdio>
#include <vector>

#include "base/errors.h"
#include "files/regular_file.h"
#include "images/image_loader.h"
#include "images/load_hold.h"
#include "images/swapcolor.h"

namespace kv {

namespace {

// The "Loading Texture" window, shown for one load and hidden again
// however the load ends.
class LoadingShown {
public:
    explicit LoadingShown(LoadReporter& rep) : rep_(rep) { rep_.showLoading(); }
    ~LoadingShown() { rep_.hideLoading(); }
    LoadingShown(const LoadingShown&) = delete;
    LoadingShown& operator=(const LoadingShown&) = delete;

private:
    LoadReporter& rep_;
};

constexpr int kTexels = kTexSize * kTexSize;

// The file's length and up to `want` of its first bytes.
class PatFile {
public:
    explicit PatFile(const std::string& name) {
        std::string error;
        file_ = openRegularFile(name, &error);
        if (!file_) throw InputError(error);
    }

    int64_t length() {
        if (std::fseek(file_.get(), 0, SEEK_END) != 0) throw InputError("Disk read error");
        const long n = std::ftell(file_.get());
        // Back to the first byte, since read takes its bytes from the current position.
        if (n < 0 || std::fseek(file_.get(), 0, SEEK_SET) != 0) throw InputError("Disk read error");
        return n;
    }
    std::vector<unsigned char> read(size_t want) {
        std::vector<unsigned char> bytes(want);
        // Shrinks to what the file held: a short file gives fewer bytes, not an error, and load
        // finds out from the size.
        bytes.resize(std::fread(bytes.data(), 1, want, file_.get()));
        if (std::ferror(file_.get())) throw InputError("Disk read error");
        return bytes;
    }

private:
    FilePtr file_;
};

}  // namespace

void loadtexture(texture& re, const std::string& fn, LoadReporter& rep) {
    rep.caption("Loading Texture : " + fn);
    const std::string ext = fileEnding(fn);
    if (ext == "PAT")
        load(re, fn, rep);
    else if (ext == "BMP" || ext == "JPG")
        ldBmp0(re, fn, rep);
    rep.caption("Loading...");
}

void load(texture& a, const std::string& s, LoadReporter& rep) {
    LoadingShown window(rep);
    rep.label("Loading: " + s);
    holdLoadForTest(rep, "Loading: " + s);
    rep.progressMax(255);
    rep.progressPos(0);
    PatFile file(s);
    // With 65536 texels the two layouts come to 36 + 262144 = 262180 bytes and 37 + 196608 =
    // 196645 bytes, and 262000 lies between them.
    const size_t bpp = file.length() > 262000 ? 4 : 3;
    const size_t header = bpp == 4 ? 36 : 37;
    const std::vector<unsigned char> bytes = file.read(header + kTexels * bpp);
    // Whole pixels only; a partial last one is not counted. The size test keeps the unsigned
    // subtraction from wrapping when the file ends inside the header.
    const size_t complete = bytes.size() > header ? (bytes.size() - header) / bpp : 0;
    for (int v = 0; v < kTexSize; ++v) {
        if (v % 32 == 0) rep.progressPos(v);
        for (int u = 0; u < kTexSize; ++u) {
            // Pixels run along u first: k = 300 is u = 44, v = 1.
            const size_t k = static_cast<size_t>(v) * kTexSize + static_cast<size_t>(u);
            if (k >= complete) throw InputError("Read beyond end of file");
            const unsigned char* px = bytes.data() + header + k * bpp;
            a[u][v] =
                static_cast<uint32_t>(px[0]) << 16 | static_cast<uint32_t>(px[1]) << 8 | px[2];
        }
    }
    rep.writ("Loaded: " + s);
}

void ldBmp0(texture& re, const std::string& fn, LoadReporter& rep) {
    LoadingShown window(rep);
    rep.label("Transfering pixels 1:");
    holdLoadForTest(rep, "Transfering pixels 1:");
    rep.progressMax(100);
    TRawImage image;
    const auto resizing = [&rep] {
        rep.progressPos(0);
        rep.progressMax(100);
        rep.label("Resizing :");
    };
    if (!loadBMPJPEGSized(image, fn, kTexSize, kTexSize, rep, resizing)) return;
    rep.progressPos(0);
    rep.progressMax(255);
    rep.label("Transfering Pixels 2:");
    for (int v = 0; v < kTexSize; ++v) {
        if (v % 8 == 0) rep.progressPos(v);
        for (int u = 0; u < kTexSize; ++u) re[u][v] = swapcolor(image.P[v * kTexSize + u]);
    }
}

}  // namespace kv
