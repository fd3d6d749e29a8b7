#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace eng {
class Engine;
}

struct ResourceType;

/// The resource kinds of one run, each one shared object, kept as a service of the engine and loaded before the
/// first scene is built (scenes name kinds by id).
class ResourceTypes {
public:
    static constexpr const char* kFile = "resources.json";

    /// The kinds of the running engine; nullptr when no engine runs or none were loaded or added.
    static ResourceTypes* Current();
    static ResourceTypes& Of(eng::Engine& engine);

    /// Reads data/records/resources.json. Problems are logged with file, record and field; a file that cannot be
    /// used at all gives false and keeps the kinds known so far. A kind whose id is known already keeps its object
    /// and takes the new values.
    bool Load(const std::filesystem::path& recordsDir);
    /// Adds a kind made by code (tests, tools); a kind of a known id is returned unchanged instead.
    std::shared_ptr<ResourceType> Add(ResourceType type);

    std::shared_ptr<ResourceType> Find(std::string_view id) const;
    const std::vector<std::shared_ptr<ResourceType>>& All() const { return types_; }

private:
    std::vector<std::shared_ptr<ResourceType>> types_;
};
