// blokkar's picture input: the picture read as with --fit (a bitmap, or
// any other type through QImageReader), its grey map, shrunk when larger
// than 10000 pixels, the checks and the scene text, everything but the
// write of the file.
#include "fuzz/fuzz_file.h"
#include "tools/common/tool_error.h"
#include "tools/voxel/bitmap_file.h"
#include "tools/voxel/colour_draw.h"
#include "tools/voxel/picture_file.h"
#include "tools/voxel/picture_fit.h"
#include "tools/voxel/relief.h"
#include "tools/voxel/relief_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const auto picture = gen::readPicture(kv::fuzz::fuzzFile(".bmp", data, size), true);
        const gen::GreyMap map = gen::fittedGreyMap(*picture, gen::kMaxPixels);
        gen::checkGridFits(map);
        gen::checkHeightsFit(map, 0.4);
        gen::Relief relief = gen::buildRelief(map, 0.4, 10);
        gen::mergeEleventhBand(relief);
        gen::ColourDraw colours(1);
        size_t size = 0;
        gen::TextBlocks out([&size](std::string_view block) { size += block.size(); });
        gen::writeReliefScene(relief, colours, out);
        out.finish();
        if (size == 0) std::abort();
    } catch (const gen::ToolError&) {
    }
    return 0;
}
