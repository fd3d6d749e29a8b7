/*
 * Turns sound names into shared clips and maps clip fields to and from JSON. Find answers from the
 * map first and otherwise reads the named file, renders its layers and stores the result, so later
 * calls share one clip. FromJson goes through Find on the current engine's clips, and ToJson
 * writes back just the name.
 */
#include "engine/audio/AudioClips.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundData.h"
#include "engine/data/JsonParse.h"
#include "engine/data/JsonReader.h"
#include "engine/scene/Engine.h"

#include <fmt/format.h>

namespace eng {
namespace {

/// A sound name becomes a file name: plain names only, so a data file cannot reach outside the sounds folder.
bool IsPlainName(std::string_view name)
{
    if (name.empty() || name.size() > 64) {
        return false;
    }
    for (char c : name) {
        // Neither a dot nor a path separator passes, so the name cannot form "..".
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClips::Find(std::string_view name, std::string& why)
{
    // Looked up before the name is checked, so clips given to Add are found under names that no
    // file could have.
    if (auto it = clips_.find(name); it != clips_.end()) {
        return it->second;
    }
    if (!IsPlainName(name)) {
        why = fmt::format("\"{}\" is not a sound name (letters, digits, '_' and '-')", name);
        return nullptr;
    }
    const std::filesystem::path path = directory_ / (std::string(name) + ".json");
    data::JsonResult parsed = data::ReadJsonFile(path);
    if (!parsed) {
        why = fmt::format("no usable sound \"{}\": {}", name, parsed.error);
        return nullptr;
    }
    SoundData sound;
    data::Diagnostics found = data::ReadJson(*parsed.value, sound, path.string());
    // Problems found while reading do not end the load; only a sound left without layers is
    // refused below.
    found.Log();
    if (sound.layers.empty()) {
        why = fmt::format("sound \"{}\" has no layers ({})", name, path.string());
        return nullptr;
    }
    std::shared_ptr<const AudioClip> clip = sound.Render(std::string(name), kSampleRate);
    // Only a rendered clip is stored, so a name that failed is tried again on the next call.
    clips_.emplace(std::string(name), clip);
    return clip;
}

void AudioClips::Add(std::shared_ptr<const AudioClip> clip)
{
    if (clip == nullptr) {
        return;
    }
    // std::move is only a cast here: the pointer is taken inside the assignment, after
    // clip->Name() has given the key.
    clips_[clip->Name()] = std::move(clip);
}

AudioClips& AudioClipsOf(Engine& engine)
{
    return engine.Service<AudioClips>();
}

// Null in the data clears the field and counts as success. On every error path `clip` keeps the
// value it came with, as it is assigned only after Find succeeded.
bool FromJson(const nlohmann::json& json, std::shared_ptr<const AudioClip>& clip, data::ReadContext& context)
{
    if (json.is_null()) {
        clip.reset();
        return true;
    }
    if (!json.is_string()) {
        context.Error("expected the name of a sound, or null");
        return false;
    }
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        context.Error("sounds can only be read while an engine runs");
        return false;
    }
    std::string why;
    std::shared_ptr<const AudioClip> found = AudioClipsOf(*engine).Find(json.get<std::string>(), why);
    if (found == nullptr) {
        context.Error(why);
        return false;
    }
    clip = std::move(found);
    return true;
}

nlohmann::json ToJson(const std::shared_ptr<const AudioClip>& clip)
{
    return clip != nullptr ? nlohmann::json(clip->Name()) : nlohmann::json(nullptr);
}

}  // namespace eng
