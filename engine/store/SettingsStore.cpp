/*
 * Keeps the settings in memory as one object, loads them once in the constructor and writes them
 * back as a whole in Flush(). The getters read values_ and do not touch the file. The typed
 * setters go through Set(), which marks the store dirty only on a real change, so a Flush() with
 * nothing new returns at once. After a failed write, failures_ and retryAt_ hold later flushes
 * back, while dirty_ stays true so that the change is not lost.
 */
#include "engine/store/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/store/RealFileSystem.h"
#include "engine/store/SaveValueJson.h"

#include <algorithm>

namespace eng {
namespace {

constexpr int kMaxDepth = 8;

// Decides which loaded values may stay. A nested object can come out of the JSON reader but is not
// a setting.
bool IsSettingKind(const SaveValue& value)
{
    return value.Is<std::int32_t>() || value.Is<float>() || value.Is<std::string>();
}

}  // namespace

std::chrono::milliseconds SettingsStore::RetryDelay(int failures)
{
    // A failure that is over at once (a moment of a full disk) costs nothing: the first retry comes at once.
    // Then 0.5 s, 1 s, 2 s, ... up to kMaxRetrySeconds.
    if (failures <= 1) {
        return std::chrono::milliseconds(0);
    }
    // The shift is capped so that it cannot overflow after many failures; the time limit below
    // takes over well before that. Failure 3 gives 500 * 2 = 1000 ms, failure 7 gives 16000 ms,
    // and failure 8 would give 32000 ms and is cut to 30000.
    const int shift = std::min(failures - 2, 10);
    return std::min(std::chrono::milliseconds(500) * (1 << shift),
                    std::chrono::milliseconds(kMaxRetrySeconds * 1000));
}

SettingsStore::SettingsStore(std::filesystem::path file, std::shared_ptr<FileSystem> fileSystem)
    : file_(std::move(file), AtomicFile::Options{std::string(kFormat), "SettingsStore", kMaxFileBytes},
            fileSystem ? std::move(fileSystem) : RealFileSystem::Instance())
{
    std::vector<std::string> problems;
    file_.Load([&](std::string_view payload, std::string& reason) {
        // Keeps only the problems of the latest payload, should the loader try more than one.
        problems.clear();
        std::optional<SaveValue> values = SaveValueJson::Read(payload, kMaxDepth, {}, problems, reason);
        if (!values) {
            return AtomicFile::Verdict::Refused;
        }
        SaveObject* object = values->Get<SaveObject>();
        if (object == nullptr) {
            reason = "its data is not an object";
            return AtomicFile::Verdict::Refused;
        }
        values_ = std::move(*object);
        return AtomicFile::Verdict::Accepted;
    });
    // The keys are collected first because erasing inside the loop could invalidate it. dirty_
    // stays false, so the dropped entries alone do not cause a write.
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
    // Kinds are not converted: a stored 2.0f read as an int gives defaultValue, just as a missing
    // key does.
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
    const auto now = std::chrono::steady_clock::now();
    if (failures_ > 0 && now < retryAt_) {
        return false;  // a failed write is tried again only after a while, not every frame
    }
    const std::string payload = SaveValueJson::Write(SaveValue(values_));
    if (!file_.Write(payload)) {
        ++failures_;
        const auto delay = RetryDelay(failures_);
        // Counts from the start of this attempt. After the first failure the delay is 0, so the
        // next flush passes the check above.
        retryAt_ = now + delay;
        if (file_.LastError() != lastLoggedError_) {
            lastLoggedError_ = file_.LastError();
            log::Error("[SettingsStore] The settings could not be saved in {}: {}; trying again less and less often",
                       file_.Folder().string(), file_.LastError());
        } else {
            log::Debug("[SettingsStore] Still not saved ({} attempts): {}", failures_, file_.LastError());
        }
        return false;
    }
    if (failures_ > 0) {
        log::Info("[SettingsStore] The settings are saved again, after {} failed attempts", failures_);
    }
    failures_ = 0;
    // Forgets the reason, so that the same failure is logged as an error again if it returns after
    // a good write.
    lastLoggedError_.clear();
    dirty_ = false;
    return true;
}

}  // namespace eng
