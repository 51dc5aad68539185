#include "fuzz/picture_fuzz.h"
#include "images/bmp_check.h"
#include "images/bmp_into_block.h"
#include "images/rle_rows.h"

namespace {

// A run-length coded picture read from its runs is the one the platform
// reader decodes, row for row, whenever the runs reader takes it.
void runsAsThePlatformReads(const uint8_t* data, size_t size) {
    std::vector<unsigned char> bytes(data, data + size);
    if (kv::checkBmp(bytes, 1 << 20) != kv::Decode::Ok) return;
    kv::asPlainInfoHeader(bytes);
    std::vector<unsigned char> copy = bytes;
    const kv::PictureRowsPtr runs = kv::sparseRunRows(copy, 0);
    if (!runs) return;
    const kv::PictureRowsPtr platform = kv::decodeIntoBlock(bytes);
    if (!platform || platform->W != runs->W || platform->H != runs->H) std::abort();
    const std::shared_ptr<uint32_t[]> block = platform->ownBlock();
    std::vector<uint32_t> row(static_cast<size_t>(runs->W));
    for (int32_t j = 0; j < runs->H; ++j) {
        uint32_t* want = block.get() + static_cast<size_t>(j) * static_cast<size_t>(runs->W);
        platform->row(j, want);
        runs->row(j, row.data());
        if (!std::equal(row.begin(), row.end(), want)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kv::fuzz::loadPicture(".bmp", data, size);
    runsAsThePlatformReads(data, size);
    return 0;
}
