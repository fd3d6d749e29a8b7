/*
 * Turns JSON scene and template files into live objects in an Engine. A build reads one file,
 * walks its objects depth first in BuildObject, expands named templates on the way, and sets tag,
 * layer, pose and components through ApplyCommon. Reference fields are queued while components are
 * read and resolved by BindReferences once the tree they point into is complete. Parsed templates
 * stay in a cache shared by building, preloading and queries, while problems gather in a
 * Diagnostics that Report logs and adds to the loader's list. LoadIndex has to run before Install,
 * which passes on the number of scenes.
 */
#include "engine/data/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/data/JsonParse.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/time/Task.h"

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

namespace eng::data {
namespace {

// Counts template expansions only, not the depth of the object tree: depths 0 to 15 are expanded
// and a template met at depth 16 is refused.
constexpr int kMaxTemplateDepth = 16;  // a template that names itself (directly or not) stops here
// Templates that place themselves (or each other) more than once multiply: three copies a level, 16 levels deep, are
// 43 million objects. One build stops making objects past this, far beyond any scene or template of the game.
constexpr int kMaxObjectsPerBuild = 50000;

std::string ChildPath(const std::string& parent, const std::string& name)
{
    // A root object has no parent path, so "Game" stays "Game" and its child becomes
    // "Game/Seat_0", without a leading slash.
    return parent.empty() ? name : parent + "/" + name;
}

// Returns false both when the key is absent and when its value cannot be read, so callers set the
// transform only from a value that was read.
bool ReadVec3(const nlohmann::json& spec, const char* key, glm::vec3& out, ReadContext& context)
{
    auto it = spec.find(key);
    if (it == spec.end()) {
        return false;
    }
    // Held in a local so that the key is still part of the error location while ReadJson runs.
    auto scope = context.EnterField(key);
    return ReadJson(*it, out, context);
}

}  // namespace

/// One build: where it is reading, what it found, and the references waiting for their tree.
struct SceneLoader::Build {
    Engine& engine;
    // The file named in messages; BuildObject swaps it while it is inside a template and puts it
    // back afterwards.
    std::string source;
    Diagnostics diagnostics;
    // One scope per file being built, because a reference path is only meaningful inside the file
    // that wrote it.
    struct Scope {
        GameObject* root = nullptr;  ///< null: paths start at the scene's root objects
        std::vector<PendingReference> references;
    };
    // The innermost file is last, and components queue their references there. There must be at
    // least one scope whenever components are read.
    std::vector<Scope> scopes;
    // Runs across the whole build, nested templates included, and is never reset between them.
    int objectsMade = 0;
    bool overBudget = false;  ///< kMaxObjectsPerBuild reached: nothing more is built, reported once
};

SceneLoader::SceneLoader(std::filesystem::path dataDir, const ComponentRegistry& registry)
    : dataDir_(std::move(dataDir)), registry_(registry)
{
}

// Callers gather into a local Diagnostics and hand it over once, so one operation's messages stay
// together in found_.
void SceneLoader::Report(const Diagnostics& diagnostics)
{
    diagnostics.Log();
    found_.Append(diagnostics);
}

bool SceneLoader::LoadIndex()
{
    const std::filesystem::path path = dataDir_ / "scenes" / "index.json";
    Diagnostics diagnostics;
    JsonResult parsed = ReadJsonFile(path);
    // Cleared before any check, so a failed reload leaves no scenes rather than the previous list.
    sceneNames_.clear();
    if (!parsed) {
        diagnostics.Error({path.string(), "", ""}, parsed.error);
        Report(diagnostics);
        return false;
    }
    const nlohmann::json& json = *parsed.value;
    // The order of the tests matters: the const operator[] of nlohmann::json must not be used on a
    // key that is missing.
    if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array()) {
        diagnostics.Error({path.string(), "", "scenes"}, "expected {\"scenes\": [names in build order]}");
        Report(diagnostics);
        return false;
    }
    for (const nlohmann::json& name : json["scenes"]) {
        if (!name.is_string() || name.get<std::string>().empty()) {
            diagnostics.Error({path.string(), "", "scenes"}, "every scene is named by a non-empty string");
            Report(diagnostics);
            // One bad name drops the whole list, since skipping it would shift the build index of
            // every scene after it.
            sceneNames_.clear();
            return false;
        }
        sceneNames_.push_back(name.get<std::string>());
    }
    if (sceneNames_.empty()) {
        diagnostics.Error({path.string(), "", "scenes"}, "the build list is empty");
        Report(diagnostics);
        return false;
    }
    return true;
}

void SceneLoader::Install(Engine& engine)
{
    // The lambda keeps a pointer to this loader, so the loader must stay alive and in place while
    // the engine can call it. The scene count is taken now; a later LoadIndex does not update it.
    engine.SetSceneBuilder([this](Engine& e, int index, std::string& name) { return BuildScene(e, index, name); },
                           static_cast<int>(sceneNames_.size()));
}

bool SceneLoader::BuildScene(Engine& engine, int buildIndex, std::string& sceneName)
{
    if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneNames_.size())) {
        log::Error("Scene index {} is not in the build list", buildIndex);
        return false;
    }
    // Set before the file is read, so the caller has the name even when the build then fails.
    sceneName = sceneNames_[static_cast<std::size_t>(buildIndex)];
    const std::filesystem::path path = dataDir_ / "scenes" / (sceneName + ".json");
    Build build{engine, path.string(), {}, {}};
    JsonResult parsed = ReadJsonFile(path);
    if (!parsed) {
        build.diagnostics.Error({build.source, "", ""}, parsed.error);
        Report(build.diagnostics);
        return false;
    }
    const nlohmann::json& json = *parsed.value;
    if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
        build.diagnostics.Error({build.source, "", "objects"}, "a scene is {\"objects\": [object, ...]}");
        Report(build.diagnostics);
        return false;
    }
    // Stays open until the function returns, so the whole tree is built and its references are
    // bound inside one batch.
    Engine::Batch batch(engine);
    // The scene's own scope. Its root stays null, which makes BindReferences search the scene's
    // root objects.
    build.scopes.push_back({});
    for (const nlohmann::json& spec : json["objects"]) {
        if (build.overBudget) {
            break;
        }
        // The result is ignored on purpose: an object that fails has reported why, and the others
        // are still built.
        BuildObject(build, spec, nullptr, "", 0);
    }
    // Has to wait for the last object, because a reference may name one that comes later in the
    // file.
    BindReferences(build);
    Report(build.diagnostics);
    return true;
}

GameObject* SceneLoader::Instantiate(Engine& engine, const std::string& templateName, Transform* parent)
{
    Build build{engine, (dataDir_ / "templates" / (templateName + ".json")).string(), {}, {}};
    Engine::Batch batch(engine);
    build.scopes.push_back({});
    // A made-up object that only names the template sends this through the same path as a template
    // placed in a scene, with the same depth and object limits.
    nlohmann::json spec = {{"template", templateName}};
    GameObject* object = BuildObject(build, spec, parent, "", 0);
    // The template's references were already bound inside BuildObject, so this only closes the
    // outer scope, which has none of its own.
    BindReferences(build);
    Report(build.diagnostics);
    return object;
}

// Follows the chain of root templates through the cached JSON, from the requested template to the
// one it names and so on, and reads only their "components" lists.
std::vector<std::string> SceneLoader::RootComponentTypes(const std::string& templateName)
{
    std::vector<std::string> types;
    Diagnostics diagnostics;
    std::string name = templateName;
    // The bound ends a chain that leads back to itself, which would otherwise loop forever.
    for (int depth = 0; depth < kMaxTemplateDepth; ++depth) {
        const nlohmann::json* spec = Template(name, diagnostics);
        if (spec == nullptr) {
            break;
        }
        if (auto list = spec->find("components"); list != spec->end() && list->is_array()) {
            std::vector<std::string> own;
            for (const nlohmann::json& entry : *list) {
                if (!entry.is_object()) {
                    continue;
                }
                if (auto type = entry.find("type"); type != entry.end() && type->is_string()) {
                    own.push_back(type->get<std::string>());
                }
            }
            // Inserting at the front gives the order in which a build adds them. If the requested
            // template lists X and names one listing Y and Z, the result goes from X to Y, Z, X. A
            // type listed by both appears twice.
            types.insert(types.begin(), own.begin(), own.end());  // the named template's come first
        }
        auto next = spec->find("template");
        if (next == spec->end() || !next->is_string()) {
            break;
        }
        name = next->get<std::string>();
    }
    Report(diagnostics);
    return types;
}

// Reads just this one file into the cache; templates named inside it are read when a build first
// reaches them.
bool SceneLoader::LoadTemplate(const std::string& templateName)
{
    Diagnostics diagnostics;
    const bool loaded = Template(templateName, diagnostics) != nullptr;
    Report(diagnostics);
    return loaded;
}

namespace {

// The load is held by shared_ptr, so it survives a caller that drops its copy. The loader is held
// by reference and must outlive the wait.
Task ReadLater(SceneLoader& loader, std::shared_ptr<TemplateLoad> load)
{
    co_await DelayRealMs(0);  // the next frame: reading never holds up the frame that asked
    load->loaded = loader.LoadTemplate(load->name);
    // Set last, so that whoever sees isDone also finds the final value of loaded.
    load->isDone = true;
}

}  // namespace

std::shared_ptr<TemplateLoad> SceneLoader::LoadTemplateAsync(const std::string& templateName)
{
    auto load = std::make_shared<TemplateLoad>();
    load->name = templateName;
    if (IsTemplateLoaded(templateName)) {
        load->loaded = true;
        load->isDone = true;
        return load;
    }
    // Each call made before the template is cached starts its own wait; once one has read the
    // file, the later ones find it in the cache.
    ReadLater(*this, load);
    return load;
}

bool SceneLoader::IsTemplateLoaded(const std::string& templateName) const
{
    return templates_.contains(templateName);
}

// Frees the JSON that pointers from Template refer to, so it must not be called while a build is
// still walking that template. An unknown name does nothing.
void SceneLoader::UnloadTemplate(const std::string& templateName)
{
    if (auto it = templates_.find(templateName); it != templates_.end()) {
        templates_.erase(it);
    }
}

// Returns the cached JSON or reads and caches the file. The pointer is owned by the cache and
// stays valid while other templates are added, which BuildObject needs because it expands nested
// templates while walking this one. A failure is not cached, so the next use tries the file again
// and reports again.
const nlohmann::json* SceneLoader::Template(const std::string& name, Diagnostics& diagnostics)
{
    auto it = templates_.find(name);
    if (it != templates_.end()) {
        return it->second.get();
    }
    const std::filesystem::path path = dataDir_ / "templates" / (name + ".json");
    JsonResult parsed = ReadJsonFile(path);
    if (!parsed) {
        diagnostics.Error({path.string(), "", ""}, parsed.error);
        return nullptr;
    }
    if (!parsed.value->is_object()) {
        diagnostics.Error({path.string(), "", ""}, "a template is one object");
        return nullptr;
    }
    auto stored = std::make_unique<nlohmann::json>(std::move(*parsed.value));
    const nlohmann::json* result = stored.get();
    templates_[name] = std::move(stored);
    return result;
}

// Serves new objects, placed templates and override entries alike, so a key that is absent must
// leave the object's current value alone.
void SceneLoader::ApplyCommon(Build& build, GameObject& object, const nlohmann::json& spec, const std::string& path)
{
    ReadContext context(build.source, path, build.diagnostics);
    if (auto it = spec.find("tag"); it != spec.end()) {
        auto scope = context.EnterField("tag");
        std::string tag = object.Tag();
        if (ReadJson(*it, tag, context)) {
            object.SetTag(std::move(tag));
        }
    }
    // A number must be written as an integer: 31 is accepted, while 32 and 5.0 (a float to the
    // parser) are errors. A refused layer leaves the old one in place.
    if (auto it = spec.find("layer"); it != spec.end()) {
        auto scope = context.EnterField("layer");
        if (it->is_string()) {
            const int layer = layers::ByName(it->get<std::string>());
            if (layer < 0) {
                context.Error(fmt::format("unknown layer \"{}\"", it->get<std::string>()));
            } else {
                object.SetLayer(layer);
            }
        } else if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < 32) {
            object.SetLayer(it->get<int>());
        } else {
            context.Error("expected a layer name or a number from 0 to 31");
        }
    }
    Transform& t = object.GetTransform();
    glm::vec3 v{0.0f};
    // The assignment inside the call loads v with the current position and passes v itself, so
    // reading starts from the object's value and not from the previous field's. Rotation and scale
    // do the same.
    if (ReadVec3(spec, "position", v = t.LocalPosition(), context)) {
        t.SetLocalPosition(v);
    }
    if (ReadVec3(spec, "rotation", v = t.LocalEulerAngles(), context)) {
        t.SetLocalEulerAngles(v);
    }
    if (ReadVec3(spec, "scale", v = t.LocalScale(), context)) {
        t.SetLocalScale(v);
    }
    if (auto it = spec.find("active"); it != spec.end()) {
        auto scope = context.EnterField("active");
        bool active = object.ActiveSelf();
        if (ReadJson(*it, active, context)) {
            object.SetActive(active);
        }
    }
    if (auto it = spec.find("components"); it != spec.end()) {
        if (!it->is_array()) {
            auto scope = context.EnterField("components");
            context.Error("expected a list of components");
        } else {
            ReadComponents(build, object, *it, path);
        }
    }
}

// Handles each entry by itself: a bad one is reported with its index, such as components[2], and
// the rest are still applied.
void SceneLoader::ReadComponents(Build& build, GameObject& object, const nlohmann::json& list, const std::string& path)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& spec = list[i];
        ReadContext context(build.source, path, build.diagnostics);
        auto scope = context.EnterField(fmt::format("components[{}]", i));
        if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string()) {
            context.Error("a component is an object with a \"type\"");
            continue;
        }
        const std::string type = spec["type"].get<std::string>();
        const ComponentRegistry::Entry* entry = registry_.Find(type);
        if (entry == nullptr) {
            context.Error(fmt::format("unknown component type \"{}\"", type));
            continue;
        }
        Component* component = nullptr;
        // Looks for a live component of this type first. That is how a placed template or an
        // override changes fields instead of adding a second component, and it also means that a
        // repeated type in one list lands on the same component.
        for (const auto& existing : object.Components()) {
            if (existing->TypeName() == entry->typeName && !existing->IsDestroyed()) {
                component = existing.get();  // a template's component: override its fields
                break;
            }
        }
        if (component == nullptr) {
            component = &object.AddComponent(entry->create(), entry->typeName);
        }
        // Works on a copy because spec may belong to the cached template. "type" and "enabled" are
        // taken out, as they are handled here and are not fields of the component.
        nlohmann::json fields = spec;
        fields.erase("type");
        if (auto enabled = fields.find("enabled"); enabled != fields.end()) {
            if (enabled->is_boolean()) {
                component->SetEnabled(enabled->get<bool>());
            } else {
                context.Error("\"enabled\" takes true or false");
            }
            fields.erase(enabled);
        }
        // Messages about fields name the object and the component, as in
        // "Game/Seat_0:AttractionController".
        ReadContext fieldContext(build.source, path + ":" + type, build.diagnostics);
        entry->read(*component, fields, fieldContext);
        // Only queued here, as the target may not be built yet. The innermost scope belongs to the
        // file this component was written in.
        for (PendingReference& reference : fieldContext.TakeReferences()) {
            build.scopes.back().references.push_back(std::move(reference));
        }
    }
}

// Builds one object and everything under it, or returns null after reporting why. The base comes
// first, either a new object or an expanded template, then this spec's own values, its children
// and last its overrides. Later steps therefore win over what the template set.
GameObject* SceneLoader::BuildObject(Build& build, const nlohmann::json& spec, Transform* parent,
                                     const std::string& parentPath, int templateDepth)
{
    ReadContext context(build.source, parentPath, build.diagnostics);
    if (!spec.is_object()) {
        context.Error("an object is a JSON object");
        return nullptr;
    }
    std::string name = "GameObject";
    if (auto it = spec.find("name"); it != spec.end()) {
        auto scope = context.EnterField("name");
        ReadJson(*it, name, context);
    }

    static const std::vector<std::string> kKeys = {"name",  "tag",        "layer",    "active",   "position",
                                                   "rotation", "scale", "components", "children", "template",
                                                   "overrides"};
    for (auto it = spec.begin(); it != spec.end(); ++it) {
        // A misspelt key only gives a warning, and the object is still built.
        if (std::find(kKeys.begin(), kKeys.end(), it.key()) == kKeys.end()) {
            ReadContext here(build.source, ChildPath(parentPath, name), build.diagnostics);
            auto scope = here.EnterField(it.key());
            here.Warn("unknown key");
        }
    }

    GameObject* object = nullptr;
    if (auto it = spec.find("template"); it != spec.end()) {
        auto scope = context.EnterField("template");
        if (!it->is_string()) {
            context.Error("expected a template name");
            return nullptr;
        }
        if (templateDepth >= kMaxTemplateDepth) {
            context.Error(fmt::format("templates nest deeper than {} (does \"{}\" contain itself?)", kMaxTemplateDepth,
                                      it->get<std::string>()));
            return nullptr;
        }
        const std::string templateName = it->get<std::string>();
        const nlohmann::json* templateSpec = Template(templateName, build.diagnostics);
        if (templateSpec == nullptr) {
            return nullptr;
        }
        // The template's own references are paths inside it, bound as soon as its tree is complete.
        std::string outerSource = build.source;
        // Everything reported until the restore below belongs to the template's file, so the
        // source has to change before its JSON is walked.
        build.source = (dataDir_ / "templates" / (templateName + ".json")).string();
        build.scopes.push_back({});
        // The empty path makes messages start at the template's own root. The call comes back here
        // when that root names yet another template, and the depth grows by one each time.
        object = BuildObject(build, *templateSpec, parent, "", templateDepth + 1);
        if (object != nullptr) {
            build.scopes.back().root = object;
        }
        // Runs even when the object is null, so that the scope pushed above is always popped. It
        // comes before this spec's name, components and overrides are applied, so the template's
        // paths are looked up in the tree as the template describes it.
        BindReferences(build);
        build.source = std::move(outerSource);
        if (object == nullptr) {
            return nullptr;
        }
        // Tests the key and not the variable, which holds the default "GameObject" when no name
        // was given and would overwrite the template's name.
        if (spec.contains("name")) {
            object->SetName(name);
        }
        // Takes the name the object really has, so that the paths below are right when it came
        // from the template.
        name = object->Name();
    } else {
        // Only plain objects are counted; a placed template counts through the objects it makes.
        // Number 50000 is still built, and the next one sets overBudget, which ends the loops over
        // objects and children.
        if (build.objectsMade >= kMaxObjectsPerBuild) {
            if (!build.overBudget) {
                context.Error(
                    fmt::format("more than {} objects in one build (templates that place themselves or "
                                "each other?); the rest is left out",
                                kMaxObjectsPerBuild));
            }
            build.overBudget = true;
            return nullptr;
        }
        ++build.objectsMade;
        object = &build.engine.CreateGameObject(name, parent);
    }

    const std::string path = ChildPath(parentPath, name);
    // With a template, the template's scope is already closed, so references in these components
    // are paths in the file that places it.
    ApplyCommon(build, *object, spec, path);

    if (auto it = spec.find("children"); it != spec.end()) {
        if (!it->is_array()) {
            ReadContext here(build.source, path, build.diagnostics);
            auto scope = here.EnterField("children");
            here.Error("expected a list of objects");
        } else {
            for (const nlohmann::json& child : *it) {
                if (build.overBudget) {
                    break;
                }
                // The depth is passed on unchanged, as children do not add template nesting. A
                // child that fails is left out without affecting its parent or siblings.
                BuildObject(build, child, &object->GetTransform(), path, templateDepth);
            }
        }
    }

    if (auto it = spec.find("overrides"); it != spec.end()) {
        ReadContext here(build.source, path, build.diagnostics);
        auto scope = here.EnterField("overrides");
        if (!it->is_object()) {
            here.Error("expected {\"path/in/template\": {...}}");
        } else {
            // Renames wait until every override is applied, so that each path names the template's own objects.
            std::vector<std::pair<GameObject*, std::string>> renames;
            // Entries come in sorted key order, not file order. Paths start below this object, and
            // children added above can be reached too.
            for (auto entry = it->begin(); entry != it->end(); ++entry) {
                Transform* target = object->GetTransform().Find(entry.key());
                if (target == nullptr || !entry.value().is_object()) {
                    auto keyScope = here.EnterKey(entry.key());
                    here.Error(target == nullptr ? "no object at this path in the template" : "expected an object");
                    continue;
                }
                ApplyCommon(build, target->GetGameObject(), entry.value(), ChildPath(path, entry.key()));
                // ApplyCommon does not read "name", so renaming is handled here.
                if (auto rename = entry.value().find("name"); rename != entry.value().end()) {
                    ReadContext at(build.source, ChildPath(path, entry.key()), build.diagnostics);
                    auto nameScope = at.EnterField("name");
                    std::string newName;
                    if (ReadJson(*rename, newName, at)) {
                        renames.emplace_back(&target->GetGameObject(), std::move(newName));
                    }
                }
            }
            // With "Seats" renamed and "Seats/Seat_0" overridden as well, "Seats" is visited
            // first; renaming it at once would leave the second path without a match.
            for (auto& [renamed, newName] : renames) {
                renamed->SetName(std::move(newName));
            }
        }
    }
    return object;
}

// Closes the innermost scope and resolves its references. One that fails is reported and left
// unbound, and the others go on.
void SceneLoader::BindReferences(Build& build)
{
    Build::Scope scope = std::move(build.scopes.back());
    build.scopes.pop_back();
    for (PendingReference& reference : scope.references) {
        GameObject* target = nullptr;
        if (scope.root != nullptr) {
            // Inside a template the root's own name is not part of the path, and an empty path
            // means the root itself.
            Transform* found = reference.path.empty() ? &scope.root->GetTransform()
                                                      : scope.root->GetTransform().Find(reference.path);
            target = found != nullptr ? &found->GetGameObject() : nullptr;
        } else {
            // In a scene the first part names a root object: "Game/Seats/Seat_0" looks for a root
            // "Game", then for "Seats/Seat_0" below it. Without a slash the whole path is the
            // root's name.
            const std::size_t slash = reference.path.find('/');
            const std::string first = reference.path.substr(0, slash);
            for (GameObject* root : build.engine.ActiveScene().RootObjects()) {
                // Several roots may share a name, so the search goes on until one of them has the
                // rest of the path.
                if (root->Name() != first) {
                    continue;
                }
                Transform* found = slash == std::string::npos ? &root->GetTransform()
                                                              : root->GetTransform().Find(reference.path.substr(slash + 1));
                if (found != nullptr) {
                    target = &found->GetGameObject();
                    break;
                }
            }
        }
        if (target == nullptr) {
            // The location was stored with the reference when it was read; the build's current
            // source may by now be another file.
            build.diagnostics.Error(reference.where, fmt::format("no object at \"{}\"", reference.path));
        } else if (!reference.bind(*target)) {
            build.diagnostics.Error(reference.where,
                                    fmt::format("the object at \"{}\" does not have the component this field needs",
                                                reference.path));
        }
    }
    // Leaves an empty scope behind after the outermost one, so that scopes.back() remains valid.
    if (build.scopes.empty()) {
        build.scopes.push_back({});
    }
}

}  // namespace eng::data
