/*
 * Turns the typed fields of a request into a scene file and words the notes about it.
 * generateRibbonScene reads the part of the sound, builds and writes the scene, adds the texture
 * and records the counts in a RibbonOutcome. cutNote and ribbonNotes work from that record alone,
 * so they need its counts to be filled in first.
 */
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

const char* const kLimit = ", as the viewer shows at most 10000 polygons.";

// What the scene of a part that was cut holds: the part's first 10000
// samples, or all the samples the sound had for it.
std::string madeFrom(const RibbonOutcome& o) {
    // With 12000 samples available and 10000 used, the limit did the cutting. Equal counts get
    // here only when the sound ended early.
    if (o.used < o.available)
        return "the scene was made from its first " + std::to_string(o.used) + kLimit;
    if (o.used == 0) return "the scene holds no polygons.";
    return "the scene was made from all " + std::to_string(o.used) + ".";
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
    RibbonOutcome done;
    done.inFile = sound.inFile;
    done.first = sound.first;
    done.available = sound.available;
    done.used = static_cast<int64_t>(sound.samples.size());
    // shortLength stays unset otherwise; cutNote takes its presence as the sign of an early end.
    if (sound.endsEarly) done.shortLength = part.length;
    // Comes after the scene, so a write that throws adds no texture.
    done.texture = provideRibbonTexture(r.output);
    return done;
}

std::string cutNote(const RibbonOutcome& o) {
    const bool limited = o.used < o.available;
    if (!limited && !o.shortLength) return {};
    // The part is the whole sound, so the note speaks of the sound and leaves out the starting
    // sample.
    if (!o.shortLength && o.first == 0 && o.available == o.inFile)
        return "The sound holds " + std::to_string(o.inFile) +
               " samples; the scene was made from the first " + std::to_string(o.used) + kLimit;
    std::string note = "The part chosen holds " + std::to_string(o.available) +
                       " samples from sample " + std::to_string(o.first) + " on";
    if (o.shortLength)
        note +=
            ", as the sound ends before the Length of " + secondsText(*o.shortLength) + " is over";
    return note + "; " + madeFrom(o);
}

std::vector<std::string> ribbonNotes(const RibbonOutcome& outcome) {
    std::vector<std::string> notes;
    // The loop copies each note, as the elements of the list are const; the move then empties only
    // the copy.
    for (std::string note : {cutNote(outcome), textureNote(outcome.texture)})
        if (!note.empty()) notes.push_back(std::move(note));
    return notes;
}

}  // namespace gen
