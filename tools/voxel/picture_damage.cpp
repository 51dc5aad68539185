#include "tools/voxel/picture_damage.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "images/jpeg_decoder.h"
#include "tools/voxel/bitmap_file.h"

namespace gen {

namespace {

// Reads a GIF's blocks at given offsets; a read past the file's end fails.
class GifBytes {
public:
    explicit GifBytes(int fd) : fd_(fd) {
        struct stat st {};
        size_ = ::fstat(fd, &st) == 0 ? st.st_size : 0;
    }
    bool has(int64_t at, int64_t n) const { return at >= 0 && n >= 0 && at + n <= size_; }
    int byteAt(int64_t at) const {
        unsigned char b = 0;
        return has(at, 1) && ::pread(fd_, &b, 1, at) == 1 ? b : -1;
    }
    // Passes over the data sub-blocks from at, up to and past their
    // terminator; -1 when the file ends first.
    int64_t skipSubBlocks(int64_t at) const {
        for (int n = byteAt(at); n != 0; n = byteAt(at)) {
            if (n < 0 || !has(at + 1, n)) return -1;
            at += 1 + n;
        }
        return at + 1;
    }

private:
    int fd_;
    int64_t size_ = 0;
};

// The bytes of a colour table a packed field announces (its top bit set).
int64_t colourTable(int packed) { return packed & 0x80 ? 3 << ((packed & 7) + 1) : 0; }

constexpr int kExtension = 0x21, kPicture = 0x2C;
constexpr int64_t kScreen = 13, kPictureHeader = 10;  // header and screen descriptor; a picture's

}  // namespace

bool gifFirstFrameWhole(int fd) {
    const GifBytes gif(fd);
    char signature[6] = {};
    if (::pread(fd, signature, 6, 0) != 6 || std::memcmp(signature, "GIF8", 4) != 0) return true;
    if (gif.byteAt(10) < 0) return false;
    int64_t at = kScreen + colourTable(gif.byteAt(10));
    for (int block = gif.byteAt(at); block == kExtension; block = gif.byteAt(at)) {
        if (gif.byteAt(at + 1) < 0) return false;
        at = gif.skipSubBlocks(at + 2);
        if (at < 0) return false;
    }
    const int block = gif.byteAt(at);
    if (block < 0) return false;
    if (block != kPicture) return true;  // no picture: not read at all
    const int packed = gif.byteAt(at + kPictureHeader - 1);
    if (packed < 0) return false;
    at += kPictureHeader + colourTable(packed) + 1;  // the code size byte
    return gif.has(at - 1, 1) && gif.skipSubBlocks(at) >= 0;
}

void refuseDamagedPicture(std::FILE* f, const std::string& path, int64_t maxPixels) {
    unsigned char start[3] = {};
    const bool jpeg = ::pread(::fileno(f), start, 3, 0) == 3 && start[0] == 0xFF &&
                      start[1] == 0xD8 && start[2] == 0xFF;
    std::string why;
    if (jpeg && kv::checkJpeg(f, maxPixels, &why) == kv::Decode::Failed)
        cannotDecodePicture(path, "its data is damaged: " + why);
    std::rewind(f);
    if (!gifFirstFrameWhole(::fileno(f)))
        cannotDecodePicture(path, "its data is damaged: the file ends within its picture");
}

}  // namespace gen
