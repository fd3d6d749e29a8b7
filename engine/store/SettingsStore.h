#pragma once

#include "engine/store/AtomicFile.h"
#include "engine/store/SaveValue.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

/// The key-value settings store: int, float and text values under text keys, read from its file when it is made
/// and written back crash-safe by Flush(), which the engine calls at the end of every frame. A value read as
/// another kind than it was stored gives the default. A damaged file is kept aside and the defaults are used.
class SettingsStore {
public:
    static constexpr std::string_view kFormat = "quorvale-settings";
    static constexpr std::size_t kMaxFileBytes = 4u * 1024u * 1024u;

    /// Reads the file at once; `fileSystem` defaults to the disk.
    explicit SettingsStore(std::filesystem::path file, std::shared_ptr<FileSystem> fileSystem = nullptr);

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    /// Writes the values when something changed since the last write. False when the write failed; the store stays
    /// dirty then: the next flush tries again, and after that only once a delay has passed (from 0.5 s to kMaxRetrySeconds),
    /// so that a folder that cannot be written is not tried every frame. The first failure, and any new reason,
    /// is logged as an error.
    bool Flush();
    static constexpr int kMaxRetrySeconds = 30;
    bool IsDirty() const { return dirty_; }

    const std::filesystem::path& Path() const { return file_.Path(); }

private:
    void Set(std::string_view key, SaveValue value);
    static std::chrono::milliseconds RetryDelay(int failures);

    AtomicFile file_;
    SaveObject values_;
    bool dirty_ = false;
    int failures_ = 0;  ///< failed writes in a row
    std::chrono::steady_clock::time_point retryAt_;
    std::string lastLoggedError_;
};

}  // namespace eng
