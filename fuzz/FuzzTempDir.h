#pragma once

// A folder of the fuzz program's own for the loaders that read files by path. Made once per process and reused
// for every input (the loaders are handed fresh files each time), removed with everything in it at exit.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

class FuzzTempDir {
public:
    FuzzTempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvale-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();  // nothing to fuzz without a folder; not an input's fault
        }
        path_ = pattern;
    }
    ~FuzzTempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FuzzTempDir(const FuzzTempDir&) = delete;
    FuzzTempDir& operator=(const FuzzTempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    /// Writes `bytes` to `relative` (folders made as needed), replacing what was there.
    void Write(const std::filesystem::path& relative, std::string_view bytes) const
    {
        const std::filesystem::path file = path_ / relative;
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::abort();
        }
    }

    void Remove(const std::filesystem::path& relative) const
    {
        std::error_code ignored;
        std::filesystem::remove(path_ / relative, ignored);
    }

private:
    std::filesystem::path path_;
};
