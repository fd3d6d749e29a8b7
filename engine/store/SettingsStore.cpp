#include "engine/store/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/store/RealFileSystem.h"
#include "engine/store/SaveValueJson.h"

namespace eng {
namespace {

constexpr int kMaxDepth = 8;

bool IsSettingKind(const SaveValue& value)
{
    return value.Is<std::int32_t>() || value.Is<float>() || value.Is<std::string>();
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, std::shared_ptr<FileSystem> fileSystem)
    : file_(std::move(file), AtomicFile::Options{std::string(kFormat), "SettingsStore", kMaxFileBytes},
            fileSystem ? std::move(fileSystem) : RealFileSystem::Instance())
{
    std::vector<std::string> problems;
    file_.Load([&](std::string_view payload, std::string& reason) {
        problems.clear();
        std::optional<SaveValue> values = SaveValueJson::Read(payload, kMaxDepth, {}, problems, reason);
        if (!values) {
            return false;
        }
        SaveObject* object = values->Get<SaveObject>();
        if (object == nullptr) {
            reason = "its data is not an object";
            return false;
        }
        values_ = std::move(*object);
        return true;
    });
    std::vector<std::string> wrongKinds;
    for (const auto& [key, value] : values_) {
        if (!IsSettingKind(value)) {
            wrongKinds.push_back(key);
        }
    }
    for (const std::string& key : wrongKinds) {
        problems.push_back(fmt::format("{}: a setting is an int, a float or a text", key));
        values_.Erase(key);
    }
    for (const std::string& problem : problems) {
        log::Warn("[SettingsStore] {}: left out {}", Path().string(), problem);
    }
}

bool SettingsStore::HasKey(std::string_view key) const
{
    return values_.Contains(key);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const
{
    const SaveValue* stored = values_.Find(key);
    const std::int32_t* value = stored ? stored->Get<std::int32_t>() : nullptr;
    return value ? *value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const
{
    const SaveValue* stored = values_.Find(key);
    const float* value = stored ? stored->Get<float>() : nullptr;
    return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const SaveValue* stored = values_.Find(key);
    const std::string* value = stored ? stored->Get<std::string>() : nullptr;
    return value ? *value : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value)
{
    Set(key, SaveValue(static_cast<std::int32_t>(value)));
}

void SettingsStore::SetFloat(std::string_view key, float value)
{
    Set(key, SaveValue(value));
}

void SettingsStore::SetString(std::string_view key, std::string_view value)
{
    Set(key, SaveValue(std::string(value)));
}

void SettingsStore::Set(std::string_view key, SaveValue value)
{
    const SaveValue* stored = values_.Find(key);
    if (stored != nullptr && *stored == value) {
        return;
    }
    values_.Set(std::string(key), std::move(value));
    dirty_ = true;
}

void SettingsStore::DeleteKey(std::string_view key)
{
    if (values_.Erase(key)) {
        dirty_ = true;
    }
}

bool SettingsStore::Flush()
{
    if (!dirty_) {
        return true;
    }
    const std::string payload = SaveValueJson::Write(SaveValue(values_));
    if (!file_.Write(payload)) {
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace eng
