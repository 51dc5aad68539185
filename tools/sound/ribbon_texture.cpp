#include "tools/sound/ribbon_texture.h"

#include <cstddef>

#include "files/atomic_file.h"
#include "files/regular_file.h"

namespace gen {

// Made at build time from the examples' bluer.bmp.
extern const unsigned char kBluerBmp[];
extern const std::size_t kBluerBmpSize;

namespace {

std::string besideScene(const std::string& sceneFile) {
    const size_t slash = sceneFile.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : sceneFile.substr(0, slash + 1);
    return folder + kRibbonTextureName;
}

// Something of the texture's name is there: a file the viewer can open is
// kept silently, anything else is kept with the reason it cannot be read.
RibbonTexture alreadyThere(const std::string& path) {
    std::string why;
    if (kv::openRegularFile(path, &why)) return {RibbonTexture::Kind::Kept, path, {}};
    return {RibbonTexture::Kind::Unusable, path, why};
}

}  // namespace

RibbonTexture provideRibbonTexture(const std::string& sceneFile) {
    const std::string path = besideScene(sceneFile);
    std::string error;
    switch (kv::writeNewFile(path, kBluerBmp, kBluerBmpSize, error)) {
        case kv::NewFile::Written:
            return {RibbonTexture::Kind::Written, path, {}};
        case kv::NewFile::NameTaken:
            return alreadyThere(path);
        case kv::NewFile::Failed:
            break;
    }
    return {RibbonTexture::Kind::Failed, path, error};
}

std::string textureWritten(const RibbonTexture& t) {
    if (t.kind != RibbonTexture::Kind::Written) return {};
    return "wrote " + t.path + ", the ribbon's texture";
}

std::string textureNote(const RibbonTexture& t) {
    switch (t.kind) {
        case RibbonTexture::Kind::Unusable:
            return "The ribbon's texture '" + t.path + "' is there but cannot be read (" + t.why +
                   "); it was left as it is.";
        case RibbonTexture::Kind::Failed:
            return t.why + ". The scene names it as the ribbon's texture.";
        default:
            return {};
    }
}

}  // namespace gen
