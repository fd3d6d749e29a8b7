#include "engine/store/MemoryFileSystem.h"

#include <fmt/format.h>

namespace eng {

void MemoryFileSystem::FailOperation(int nth, FailMode mode)
{
    failAt_ = operations_ + nth;
    failMode_ = mode;
}

void MemoryFileSystem::ClearFailure()
{
    failAt_ = 0;
}

void MemoryFileSystem::Put(const std::filesystem::path& path, std::string bytes)
{
    files_[path.lexically_normal()] = std::move(bytes);
}

std::optional<std::string> MemoryFileSystem::Get(const std::filesystem::path& path) const
{
    auto it = files_.find(path.lexically_normal());
    if (it == files_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::vector<std::filesystem::path> MemoryFileSystem::Files() const
{
    std::vector<std::filesystem::path> paths;
    for (const auto& [path, bytes] : files_) {
        paths.push_back(path);
    }
    return paths;
}

bool MemoryFileSystem::Proceed(std::string& error)
{
    ++operations_;
    const bool fails =
        failAt_ != 0 && (operations_ == failAt_ || (failMode_ == FailMode::Crash && operations_ > failAt_));
    if (fails) {
        error = fmt::format("operation {} failed (injected)", operations_);
    }
    return !fails;
}

bool MemoryFileSystem::Exists(const std::filesystem::path& path)
{
    return files_.contains(path.lexically_normal());
}

std::optional<std::string> MemoryFileSystem::Read(const std::filesystem::path& path, std::size_t maxBytes,
                                                  std::string& error)
{
    if (!Proceed(error)) {
        return std::nullopt;
    }
    const std::filesystem::path key = path.lexically_normal();
    auto it = files_.find(key);
    if (it == files_.end() || unreadable_.contains(key)) {
        error = "cannot be read";
        return std::nullopt;
    }
    if (it->second.size() > maxBytes) {
        error = fmt::format("larger than {} bytes", maxBytes);
        return std::nullopt;
    }
    return it->second;
}

bool MemoryFileSystem::WriteSynced(const std::filesystem::path& path, std::string_view bytes, std::string& error)
{
    const std::filesystem::path key = path.lexically_normal();
    if (!Proceed(error)) {
        files_[key] = std::string(bytes.substr(0, bytes.size() / 2));
        return false;
    }
    files_[key] = std::string(bytes);
    unreadable_.erase(key);
    return true;
}

bool MemoryFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error)
{
    if (!Proceed(error)) {
        return false;
    }
    auto it = files_.find(from.lexically_normal());
    if (it == files_.end()) {
        error = "no such file";
        return false;
    }
    std::string bytes = std::move(it->second);
    files_.erase(it);
    files_[to.lexically_normal()] = std::move(bytes);
    if (unreadable_.erase(from.lexically_normal()) > 0) {
        unreadable_.insert(to.lexically_normal());
    } else {
        unreadable_.erase(to.lexically_normal());
    }
    return true;
}

bool MemoryFileSystem::Remove(const std::filesystem::path& path, std::string& error)
{
    if (!Proceed(error)) {
        return false;
    }
    if (files_.erase(path.lexically_normal()) == 0) {
        error = "no such file";
        return false;
    }
    unreadable_.erase(path.lexically_normal());
    return true;
}

bool MemoryFileSystem::SyncDirectory(const std::filesystem::path&, std::string& error)
{
    return Proceed(error);
}

bool MemoryFileSystem::CreateDirectories(const std::filesystem::path&, std::string& error)
{
    return Proceed(error);
}

}  // namespace eng
