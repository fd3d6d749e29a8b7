// Feeds bytes to the scene and template loader, as a data file that a modder or a broken install hands the game:
// the same text is the scene "Fuzz" of the build list and the template "Fuzz", so that it can name itself, and
// beside it are a few well-formed templates of render, physics and UI components. A scene is built exactly when the
// text is an object with a list of objects, and a refused one says why; the built objects then live a few frames
// (creation, start, updates, physics) and are torn down with the engine.
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/JsonParse.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiComponents.h"
#include "fuzz/FuzzTempDir.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr int kFrames = 3;

/// Well-formed templates the input may name: one with a trigger and a reference, a UI panel, and one that names
/// itself.
const FuzzTempDir& DataFolder()
{
    static const FuzzTempDir folder;
    static const bool filled = [](const FuzzTempDir& made) {
        made.Write("scenes/index.json", R"({"scenes": ["Fuzz"]})");
        made.Write("templates/Crate.json", R"({"name": "Crate", "tag": "Pickup", "layer": "Default",
            "components": [{"type": "eng::BoxCollider", "size": [1, 1, 1], "isTrigger": true},
                           {"type": "eng::Rigidbody", "isKinematic": true}],
            "children": [{"name": "Lid", "position": [0, 0.5, 0],
                          "components": [{"type": "eng::MeshRenderer", "mesh": "cube", "color": [1, 0, 0, 1]}]},
                         {"name": "Camera", "components": [{"type": "eng::VirtualCamera", "follow": "Lid"}]}]})");
        made.Write("templates/Panel.json", R"({"name": "Panel", "layer": "UI",
            "components": [{"type": "eng::ui::Canvas"}, {"type": "eng::ui::RectTransform", "sizeDelta": [200, 100]},
                           {"type": "eng::ui::VerticalLayout"}],
            "children": [{"name": "Title", "components": [{"type": "eng::ui::RectTransform"},
                                                         {"type": "eng::ui::Label", "text": "Hello"}]},
                         {"name": "Ok", "components": [{"type": "eng::ui::RectTransform"},
                                                      {"type": "eng::ui::Image"}, {"type": "eng::ui::Button"}]}]})");
        made.Write("templates/Loop.json", R"({"template": "Loop"})");
        return true;
    }(folder);
    (void)filled;
    return folder;
}

const eng::data::ComponentRegistry& Registry()
{
    static const eng::data::ComponentRegistry registry = [] {
        eng::data::ComponentRegistry made;
        eng::RegisterRenderComponents(made);
        eng::ui::RegisterUiComponents(made);
        made.Register<eng::BoxCollider>();
        made.Register<eng::SphereCollider>();
        made.Register<eng::CapsuleCollider>();
        made.Register<eng::CharacterMover>();
        made.Register<eng::Rigidbody>();
        return made;
    }();
    return registry;
}

bool EveryProblemSaysWhere(const eng::data::Diagnostics& found)
{
    for (const eng::data::Diagnostic& item : found.Items()) {
        if (item.where.source.empty() || item.message.empty()) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    eng::log::ScopedSink quiet(std::make_shared<eng::log::MemorySink>());
    const std::string text(reinterpret_cast<const char*>(data), size);
    const FuzzTempDir& folder = DataFolder();
    folder.Write("scenes/Fuzz.json", text);
    folder.Write("templates/Fuzz.json", text);

    const eng::data::JsonResult parsed = eng::data::ParseJson(text);
    const bool usable = parsed && parsed.value->is_object() && parsed.value->contains("objects") &&
                        (*parsed.value)["objects"].is_array();

    eng::Engine engine;
    engine.SetWallClock(std::make_shared<eng::FakeWallClock>());
    eng::data::SceneLoader loader(folder.Path(), Registry());
    if (!loader.LoadIndex()) {
        __builtin_trap();
    }
    std::string sceneName;
    const bool built = loader.BuildScene(engine, 0, sceneName);
    if (built != usable || sceneName != "Fuzz" || (!built && !loader.Found().HasErrors()) ||
        !EveryProblemSaysWhere(loader.Found())) {
        __builtin_trap();
    }
    engine.RunFrames(kFrames);

    // The same text as a template, placed twice more: from the cache the second time.
    loader.ClearFound();
    eng::GameObject* first = loader.Instantiate(engine, "Fuzz");
    eng::GameObject* second = loader.Instantiate(engine, "Fuzz");
    if ((first == nullptr) != (second == nullptr) || (first == nullptr && !loader.Found().HasErrors()) ||
        !EveryProblemSaysWhere(loader.Found())) {
        __builtin_trap();
    }
    (void)loader.RootComponentTypes("Fuzz");
    engine.RunFrames(kFrames);
    return 0;
}
