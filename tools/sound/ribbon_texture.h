#pragma once
#include <string>

namespace gen {

// The name of the picture every ribbon's group is textured with.
inline constexpr const char* kRibbonTextureName = "bluer.bmp";

// What became of the ribbon's texture beside a scene.
struct RibbonTexture {
    enum class Kind {
        Written,   // there was none: sonfell wrote its own
        Kept,      // a file of that name was there and is left as it is
        Unusable,  // something of that name is there that the viewer cannot read; left as it is
        Failed,    // there was none, and it could not be written
    };
    Kind kind = Kind::Kept;
    std::string path;  // the texture's name beside the scene
    std::string why;   // for Unusable and Failed, the reason
};

// Writes the program's own bluer.bmp (a 64 x 64 blue picture, its bytes
// carried in the program) into the folder of sceneFile when nothing of that
// name is there. It never replaces nor writes through anything that is:
// a file someone made appearing meanwhile is kept too.
RibbonTexture provideRibbonTexture(const std::string& sceneFile);

// The line that says the texture was written; empty when it was not.
std::string textureWritten(const RibbonTexture& texture);

// The note on a texture the viewer will not find usable (Unusable or
// Failed); empty otherwise.
std::string textureNote(const RibbonTexture& texture);

}  // namespace gen
