#pragma once

#include "engine/data/ReadContext.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class AudioClip;
class Engine;

/// The clips of one engine by name: data/sounds/<name>.json rendered on first use at kSampleRate and kept for the
/// run, plus clips that code adds. Reach it with AudioClipsOf(engine).
class AudioClips {
public:
    static constexpr int kSampleRate = 48000;

    /// Where the sound files are (data/sounds).
    void SetDirectory(std::filesystem::path directory) { directory_ = std::move(directory); }
    const std::filesystem::path& Directory() const { return directory_; }

    /// The clip of that name; nullptr with the reason in `why` when there is no usable file (problems inside a
    /// file are logged with the file's name, and the clip plays what could be read).
    std::shared_ptr<const AudioClip> Find(std::string_view name, std::string& why);
    /// A clip made by code, found by its name from then on (replaces a clip of the same name).
    void Add(std::shared_ptr<const AudioClip> clip);

private:
    std::filesystem::path directory_ = "data/sounds";
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

AudioClips& AudioClipsOf(Engine& engine);

// In data files a clip field names the clip ("_clip": "coin"); null means none. An unknown name is an error at the
// field, and the field stays empty (the sound then plays nothing).
bool FromJson(const nlohmann::json& json, std::shared_ptr<const AudioClip>& clip, data::ReadContext& context);
nlohmann::json ToJson(const std::shared_ptr<const AudioClip>& clip);

}  // namespace eng
