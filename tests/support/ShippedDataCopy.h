#pragma once

// Header only, for the scenario tests that play the shipped park with a few of its JSON files edited first.

#include "tests/support/TempDir.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace eng::test {

/// The shipped data copied into a temporary folder of its own, to be edited before a game boots from it.
class ShippedDataCopy {
public:
    ShippedDataCopy() { std::filesystem::copy(QUORVALE_DATA_DIR, dir_.Path(), std::filesystem::copy_options::recursive); }

    const std::filesystem::path& Path() const { return dir_.Path(); }

    /// Reads the JSON file at `path` (within the copy), lets `change` edit it and writes it back.
    void Edit(const std::string& path, const std::function<void(nlohmann::json&)>& change) const
    {
        const std::filesystem::path file = dir_.Path() / path;
        nlohmann::json json = nlohmann::json::parse(std::ifstream(file));
        change(json);
        std::ofstream(file) << json.dump(2);
    }

private:
    TempDir dir_;
};

/// Calls `visit` on every JSON object in `node`, `node` itself included, each before the objects inside it.
inline void ForEachObject(nlohmann::json& node, const std::function<void(nlohmann::json&)>& visit)
{
    if (node.is_object()) {
        visit(node);
        for (auto& [key, value] : node.items()) {
            ForEachObject(value, visit);
        }
    } else if (node.is_array()) {
        for (nlohmann::json& value : node) {
            ForEachObject(value, visit);
        }
    }
}

/// Leaves the tutorial's manager out of a scene: without a tutorial every lesson counts as reached.
inline void SwitchTutorialOff(nlohmann::json& scene)
{
    ForEachObject(scene, [](nlohmann::json& object) {
        if (object.contains("type") && object["type"] == "OnboardingManager") {
            object["ignore"] = true;
        }
    });
}

}  // namespace eng::test
