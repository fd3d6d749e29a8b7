#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Engine;
}

/// Custom names for the numbered members of InteractionType and InteractionActorType, as content authors them:
/// position n of `actorTypes` names bit n - 1 of the actor flags (position 0 is `None`), and position n of
/// `interactionTypes` names the type of value n. Empty texts leave a member unnamed.
struct InteractionManagerSettings {
    /// The resource the game reads it from: data/records/<this>.json, one object with the two arrays.
    static constexpr std::string_view kResourcePath = "InteractionManagerSettings";
    static constexpr std::size_t kNameCount = 32;

    std::vector<std::string> interactionTypes = std::vector<std::string>(kNameCount);
    std::vector<std::string> actorTypes = std::vector<std::string>(kNameCount);

    template <class V>
    void Describe(V& v)
    {
        v("interactionTypes", interactionTypes);
        v("actorTypes", actorTypes);
    }

    /// Reads the file; a missing file gives the defaults quietly, an unusable one logs an error naming the file and
    /// the reason and gives the defaults too.
    static InteractionManagerSettings Load(const std::filesystem::path& path);
    /// The engine's settings, read from its data folder on first use and kept for the engine's life.
    static const InteractionManagerSettings& Get(eng::Engine& engine);
};
