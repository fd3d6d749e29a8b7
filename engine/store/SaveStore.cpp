#include "engine/store/SaveStore.h"

#include "engine/core/Log.h"
#include "engine/store/RealFileSystem.h"
#include "engine/store/SaveValueJson.h"

#include <utility>

namespace eng {
namespace {

/// Problems listed one by one before the rest are only counted, so a wrecked file cannot flood the log.
constexpr std::size_t kProblemsLogged = 10;

}  // namespace

SaveStore::SaveStore(std::filesystem::path file, std::shared_ptr<FileSystem> fileSystem)
    : file_(std::move(file), AtomicFile::Options{std::string(kFormat), "SaveStore", kMaxFileBytes},
            fileSystem ? std::move(fileSystem) : RealFileSystem::Instance())
{}

bool SaveStore::Exists()
{
    return file_.Exists();
}

void SaveStore::ReadFile(std::string_view key)
{
    read_ = true;
    root_.clear();
    loaded_.reset();
    std::vector<std::string> problems;
    file_.Load([&](std::string_view payload, std::string& reason) {
        problems.clear();
        auto members = SaveValueJson::ReadMembers(payload, kMaxDepth, problems, reason);
        if (!members) {
            return false;
        }
        root_.clear();
        for (SaveValueJson::Member& member : *members) {
            if (member.name == key) {
                loaded_ = std::move(member.value);
            }
            root_.insert_or_assign(std::move(member.name), std::string(member.text));
        }
        return true;
    });
    for (std::size_t i = 0; i < problems.size() && i < kProblemsLogged; ++i) {
        log::Warn("[SaveStore] {}: left out {}", Path().string(), problems[i]);
    }
    if (problems.size() > kProblemsLogged) {
        log::Warn("[SaveStore] {}: left out {} more entries that are no save values", Path().string(),
                  problems.size() - kProblemsLogged);
    }
}

std::optional<SaveValue> SaveStore::Load(std::string_view key)
{
    ReadFile(key);
    return std::exchange(loaded_, std::nullopt);
}

bool SaveStore::Save(std::string_view key, const SaveValue& value)
{
    return Save(key, [&value](std::string& out) { return SaveValueJson::Write(value, out); });
}

bool SaveStore::Save(std::string_view key, const Encoder& encode)
{
    if (!read_) {
        ReadFile({});  // learn the other keys, and put a damaged file aside before anything is written
    }
    std::string text;
    if (auto previous = root_.find(key); previous != root_.end()) {
        text.reserve(previous->second.size() + previous->second.size() / 8);
    }
    // One level for the file's own object; a deeper value would be refused when loaded again.
    if (encode(text) + 1 > kMaxDepth) {
        log::Error("[SaveStore] Not saved: the value under \"{}\" is nested deeper than {} levels", key, kMaxDepth);
        return false;
    }
    root_.insert_or_assign(std::string(key), std::move(text));

    std::size_t size = 2;
    for (const auto& [name, member] : root_) {
        size += name.size() + member.size() + 4;
    }
    std::string payload;
    payload.reserve(size);
    payload.push_back('{');
    for (const auto& [name, member] : root_) {
        if (payload.size() > 1) {
            payload.push_back(',');
        }
        SaveValueJson::WriteString(name, payload);
        payload.push_back(':');
        payload.append(member);
    }
    payload.push_back('}');
    return file_.Write(payload);
}

}  // namespace eng
