#pragma once

#include "engine/data/ComponentRegistry.h"
#include "engine/data/Diagnostics.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Engine;
class GameObject;
class Transform;
}  // namespace eng

namespace eng::data {

/// A template being read in the background.
struct TemplateLoad {
    std::string name;
    bool isDone = false;
    bool loaded = false;  ///< once done: whether the template can be used
};

/// Builds scenes and templates from the data folder.
///
/// data/scenes/index.json lists the scenes in build order: {"scenes": ["Loader", "Game"]} (index 0 first), each in
/// data/scenes/<name>.json as {"objects": [object, ...]}. A template is data/templates/<name>.json holding one
/// object. An object:
///   {"name": "Ride_01", "tag": "Zone", "layer": "Tile", "active": true,
///    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
///    "components": [{"type": "AttractionController", "enabled": true, "timeRiding": 5.0}],
///    "children": [object, ...]}
/// An object may instead name a template: {"template": "Customer", "name": ..., pose, "active", "components",
/// "children", "overrides": {"Seats/Seat_0": {"active": false, "components": [...]}}}. Its "components" override the
/// fields of the template's component of the same type (or are added when the template has none), and each entry
/// of "overrides" does the same for the object at that path inside the template.
/// Reference fields are paths of names within the same file (ObjectReference.h).
class SceneLoader {
public:
    SceneLoader(std::filesystem::path dataDir, const ComponentRegistry& registry);

    const std::filesystem::path& DataDir() const { return dataDir_; }

    /// Reads data/scenes/index.json; false (with the reason logged) when it is missing or unusable.
    bool LoadIndex();
    const std::vector<std::string>& SceneNames() const { return sceneNames_; }

    /// Makes this loader the engine's scene builder, for the scenes of the index.
    void Install(Engine& engine);

    /// Builds scene `buildIndex` into the engine's (empty) active scene. Problems are logged and collected;
    /// false only when the scene file cannot be used at all.
    bool BuildScene(Engine& engine, int buildIndex, std::string& sceneName);

    /// Instantiates a template under `parent` (or at the scene root). Null when the template cannot be used.
    GameObject* Instantiate(Engine& engine, const std::string& templateName, Transform* parent = nullptr);
    /// The component type names on a template's root object, those of a template it names first, without building
    /// anything; empty (the reason logged) when the template cannot be used. Lets code choose among templates by
    /// what they hold.
    std::vector<std::string> RootComponentTypes(const std::string& templateName);

    /// Reads a template now; it stays loaded until UnloadTemplate. False (the reason logged) when it cannot be used.
    bool LoadTemplate(const std::string& templateName);
    /// Reads a template in the background: the returned load is done on a later frame (and says whether it worked).
    /// Loading one that is loaded already is done at once.
    std::shared_ptr<TemplateLoad> LoadTemplateAsync(const std::string& templateName);
    bool IsTemplateLoaded(const std::string& templateName) const;
    /// Lets a loaded template go; the next use reads it again.
    void UnloadTemplate(const std::string& templateName);

    /// Everything found wrong since the last Clear, in order (also logged when found).
    const Diagnostics& Found() const { return found_; }
    void ClearFound() { found_ = {}; }

private:
    struct Build;
    const nlohmann::json* Template(const std::string& name, Diagnostics& diagnostics);
    GameObject* BuildObject(Build& build, const nlohmann::json& spec, Transform* parent, const std::string& path,
                            int templateDepth);
    void ReadComponents(Build& build, GameObject& object, const nlohmann::json& list, const std::string& path);
    void ApplyCommon(Build& build, GameObject& object, const nlohmann::json& spec, const std::string& path);
    void BindReferences(Build& build);
    void Report(const Diagnostics& diagnostics);

    std::filesystem::path dataDir_;
    const ComponentRegistry& registry_;
    std::vector<std::string> sceneNames_;
    std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> templates_;
    Diagnostics found_;
};

}  // namespace eng::data
