/*
 * Carries out each file operation with a POSIX or standard library call and turns a failure into a
 * false or empty result plus a message in the caller's `error`. WriteSynced makes a file's bytes
 * durable, but not its name: after a create, rename or removal the caller still has to call
 * SyncDirectory on the folder. Nothing is kept between calls, so the order of operations is
 * entirely the caller's.
 */
#include "engine/store/RealFileSystem.h"

#include "engine/data/JsonParse.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace eng {
namespace {

// Reads the errno of the call that just failed, so it must run before a clean-up call such as
// close can change it.
std::string ErrnoText()
{
    return std::strerror(errno);
}

}  // namespace

std::shared_ptr<FileSystem> RealFileSystem::Instance()
{
    static const std::shared_ptr<FileSystem> instance = std::make_shared<RealFileSystem>();
    return instance;
}

bool RealFileSystem::Exists(const std::filesystem::path& path)
{
    // The link itself is examined and not its target, so a dangling symbolic link counts as
    // existing. Passing ec keeps a failed look-up from throwing.
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::optional<std::string> RealFileSystem::Read(const std::filesystem::path& path, std::size_t maxBytes,
                                                std::string& error)
{
    std::optional<std::string> text = data::ReadTextFile(path, maxBytes);
    if (!text) {
        error = "cannot be read";
        return std::nullopt;
    }
    // Exactly maxBytes is accepted; one byte more is an error and never a shortened text.
    if (text->size() > maxBytes) {
        error = fmt::format("larger than {} bytes", maxBytes);
        return std::nullopt;
    }
    return text;
}

bool RealFileSystem::WriteSynced(const std::filesystem::path& path, std::string_view bytes, std::string& error)
{
    // O_TRUNC empties an existing file at once, so a later failure leaves it empty or cut short,
    // with the old bytes gone.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = fmt::format("cannot be created: {}", ErrnoText());
        return false;
    }
    std::size_t written = 0;
    // One write may take only part of the bytes: of 10, the first may take 6, and the next then
    // starts at offset 6 with 4 left. Empty input skips the loop but is still synced.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A signal arrived before anything was written, so the same range is tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error = fmt::format("write failed after {} of {} bytes: {}", written, bytes.size(), ErrnoText());
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = fmt::format("fsync failed: {}", ErrnoText());
        ::close(fd);
        return false;
    }
    // A delayed write error can surface only at close, so its result counts too.
    if (::close(fd) != 0) {
        error = fmt::format("close failed: {}", ErrnoText());
        return false;
    }
    return true;
}

bool RealFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error)
{
    // An existing target is replaced in one step, but both paths must be on the same file system.
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        error = fmt::format("cannot be renamed to {}: {}", to.string(), ErrnoText());
        return false;
    }
    return true;
}

bool RealFileSystem::Remove(const std::filesystem::path& path, std::string& error)
{
    // A missing file is a failure here too, and a folder is not removed.
    if (::unlink(path.c_str()) != 0) {
        error = fmt::format("cannot be removed: {}", ErrnoText());
        return false;
    }
    return true;
}

bool RealFileSystem::SyncDirectory(const std::filesystem::path& folder, std::string& error)
{
    // The parent path of a bare file name is empty, which means the current folder.
    const std::filesystem::path target = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = fmt::format("folder {} cannot be opened: {}", target.string(), ErrnoText());
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    if (!synced) {
        error = fmt::format("fsync of folder {} failed: {}", target.string(), ErrnoText());
    }
    ::close(fd);
    return synced;
}

bool RealFileSystem::CreateDirectories(const std::filesystem::path& folder, std::string& error)
{
    if (folder.empty()) {
        return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The error code decides, since create_directories also returns false when the folder is
    // already there.
    if (ec) {
        error = fmt::format("folder {} cannot be created: {}", folder.string(), ec.message());
        return false;
    }
    return true;
}

}  // namespace eng
