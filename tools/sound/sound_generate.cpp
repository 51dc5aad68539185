#include "tools/sound/sound_generate.h"

#include "files/scene_numbers.h"
#include "tools/common/atomic_write.h"
#include "tools/common/tool_error.h"
#include "tools/sound/ribbon.h"
#include "tools/sound/sound_file.h"

namespace gen {

namespace {

int32_t integerField(const std::string& text) {
    const auto v = kv::parseTypedInteger(text);
    if (!v) throw ToolError(kv::notValidInteger(text));
    return *v;
}

}  // namespace

RibbonOutcome generateRibbonScene(const RibbonRequest& r,
                                  const std::function<void(int)>& progress) {
    if (r.output.empty()) throw ToolError(kNoOutputFile);
    const SoundPart part = soundPartOf(r.start, r.length);
    const Sound sound = readSound(r.sound, part, kMaxSamples);
    const int32_t thickness = integerField(r.thickness);
    const int32_t scale = integerField(r.scale);
    writeFileAtomically(r.output, ribbonSceneText(sound.samples, thickness, scale, progress));
    return {sound.inFile, sound.first, sound.available, static_cast<int64_t>(sound.samples.size())};
}

std::string cutNote(const RibbonOutcome& o) {
    if (o.used == o.available) return {};
    const std::string tail = ", as the viewer shows at most 10000 polygons.";
    if (o.first == 0 && o.available == o.inFile)
        return "The sound holds " + std::to_string(o.inFile) +
               " samples; the scene was made from the first " + std::to_string(o.used) + tail;
    return "The part chosen holds " + std::to_string(o.available) + " samples from sample " +
           std::to_string(o.first) + " on; the scene was made from its first " +
           std::to_string(o.used) + tail;
}

}  // namespace gen
