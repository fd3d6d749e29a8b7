#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng::ui {

namespace {

void CollectPreOrder(GameObject& object, std::vector<GameObject*>& out)
{
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children()) {
        GameObject& next = child->GetGameObject();
        if (!next.IsDestroyed() && next.ActiveSelf()) {
            CollectPreOrder(next, out);
        }
    }
}

template <class T, class F>
void ForEachEnabled(GameObject& object, F&& call)
{
    // Index loop and a fresh size check: a controller may add components.
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (component->IsDestroyed() || !component->Enabled()) {
            continue;
        }
        if (auto* typed = As<T>(component)) {
            call(*component, *typed);
        }
    }
}

void SetLayouts(GameObject& object, Axis axis)
{
    ForEachEnabled<ILayoutController>(object, [axis](Component& component, ILayoutController& controller) {
        if (As<LayoutGroup>(&component) == nullptr) {
            controller.SetLayout(axis);
        }
    });
    ForEachEnabled<ILayoutController>(object, [axis](Component& component, ILayoutController& controller) {
        if (As<LayoutGroup>(&component) != nullptr) {
            controller.SetLayout(axis);
        }
    });
}

bool TakesPart(GameObject& object)
{
    bool takesPart = false;
    ForEachEnabled<Component>(object, [&](Component& component, Component&) {
        takesPart = takesPart || As<ILayoutController>(&component) != nullptr ||
                    As<ILayoutElement>(&component) != nullptr;
    });
    return takesPart;
}

/// One layout pass over `objects` (pre-order from the root); `watch` gets every rectangle whose values the pass
/// reads or writes: those of the objects with layout components, and of their children.
void RunPass(const std::vector<GameObject*>& objects, std::vector<RectTransform*>* watch)
{
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        // Reversed pre-order: every object after all of its descendants.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            ForEachEnabled<ILayoutElement>(
                **it, [axis](Component&, ILayoutElement& element) { element.CalculateLayoutInput(axis); });
        }
        for (GameObject* object : objects) {
            SetLayouts(*object, axis);
        }
    }
    if (watch == nullptr) {
        return;
    }
    for (GameObject* object : objects) {
        if (object->IsDestroyed() || !TakesPart(*object)) {
            continue;
        }
        if (auto* rect = object->GetComponent<RectTransform>()) {
            watch->push_back(rect);
        }
        for (Transform* child : object->GetTransform().Children()) {
            GameObject& next = child->GetGameObject();
            if (next.IsDestroyed() || !next.ActiveSelf()) {
                continue;
            }
            if (auto* rect = next.GetComponent<RectTransform>()) {
                watch->push_back(rect);
            }
        }
    }
}

/// What a root canvas's last pass saw: when all of it still holds, another pass would change nothing.
struct RootRecord {
    Ref<RectTransform> root;
    std::uint64_t structure = 0;  ///< the engine's structure version after the pass
    glm::ivec2 screen{0};
    glm::vec4 safeArea{0.0f};
    std::vector<RectTransform*> watched;  ///< alive while the structure version holds
    std::vector<float> values;
    bool settled = false;  ///< a pass after the last change changed nothing
    bool marked = false;
    bool laysOut = true;  ///< some object below has an enabled layout element or controller
    /// Whether some object below has an enabled layout element or controller, as found from the engine's
    /// registries of those at structure version `layoutFoundAt` (it holds while that version does).
    bool layoutFound = true;
    std::uint64_t layoutFoundAt = 0;
    std::uint64_t seenAt = 0;  ///< the structure version at which the canvas was last found a root
};

void Snapshot(const std::vector<RectTransform*>& watched, std::vector<float>& out)
{
    out.clear();
    for (const RectTransform* rect : watched) {
        const glm::vec2 fields[] = {rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition,
                                    rect->sizeDelta, rect->LocalRect().size};
        for (const glm::vec2& v : fields) {
            out.push_back(v.x);
            out.push_back(v.y);
        }
        for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
            out.push_back(MinSize(*rect, axis));
            out.push_back(PreferredSize(*rect, axis));
            out.push_back(FlexibleSize(*rect, axis));
        }
    }
}

bool SameValues(const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Bit-for-bit, so that a value that is not a number compares equal to itself.
        if (a[i] != b[i] && !(a[i] != a[i] && b[i] != b[i])) {
            return false;
        }
    }
    return true;
}

/// Per engine: the records of the root canvases, by their rectangle.
class LayoutRecords {
public:
    std::unordered_map<const RectTransform*, RootRecord> roots;
    std::vector<float> scratch;
    /// The active root canvases' rectangles and their records, found again when the structure version moves on
    /// (which every change that could make or unmake a root canvas does).
    std::vector<std::pair<RectTransform*, RootRecord*>> active;
    std::uint64_t activeStructure = 0;
    /// What the last call saw when it brought every active record up to date: while the structure version, the
    /// screen and its safe area hold and nothing was marked, only the records that lay out need a look.
    std::uint64_t currentAt = 0;
    glm::ivec2 screen{0};
    glm::vec4 safeArea{0.0f};
    bool markedSince = false;
    std::vector<std::uint8_t> laysOut;  ///< per active record, its laysOut after the last call
    // Kept for their storage: the objects that hold canvases, and the active roots' objects, each sorted.
    std::vector<const GameObject*> canvasObjects;
    std::vector<std::pair<const GameObject*, RootRecord*>> rootObjects;
};

/// Finds the active root canvases, and which of them have something to lay out below them, from the registries
/// of canvases and layout components rather than from a walk over every canvas's objects.
void FindRoots(Engine& engine, LayoutRecords& records)
{
    const std::uint64_t version = engine.StructureVersion();
    const std::vector<Canvas*> canvases = engine.FindObjectsOfType<Canvas>(/*includeInactive=*/true);
    std::vector<const GameObject*>& canvasObjects = records.canvasObjects;
    canvasObjects.clear();
    for (const Canvas* canvas : canvases) {
        canvasObjects.push_back(&canvas->GetGameObject());
    }
    std::sort(canvasObjects.begin(), canvasObjects.end());
    // A root canvas has no canvas on any object above its own (as Canvas::IsRootCanvas asks).
    const auto isRoot = [&](const Canvas& canvas) {
        for (const Transform* t = canvas.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
            if (std::binary_search(canvasObjects.begin(), canvasObjects.end(), &t->GetGameObject())) {
                return false;
            }
        }
        return true;
    };
    records.active.clear();
    std::vector<std::pair<const GameObject*, RootRecord*>>& byObject = records.rootObjects;
    byObject.clear();
    for (Canvas* canvas : canvases) {
        if (!canvas->GetGameObject().ActiveInHierarchy() || !isRoot(*canvas)) {
            continue;
        }
        RectTransform* rect = canvas->GetRectTransform();
        if (rect == nullptr) {
            continue;
        }
        RootRecord* record = &records.roots[rect];  // map nodes stay where they are
        records.active.emplace_back(rect, record);
        record->seenAt = version;
        record->layoutFound = false;
        record->layoutFoundAt = version;
        byObject.emplace_back(&rect->GetGameObject(), record);
    }
    // Records of canvases that are no longer roots (or no longer there) go.
    std::erase_if(records.roots, [&](const auto& entry) { return entry.second.seenAt != version; });
    std::sort(byObject.begin(), byObject.end());
    // A layout component counts for the root whose pass collects its object: the root itself, or an object below
    // it reached through live objects switched on. Roots never nest (one below another would not be a root).
    const auto claim = [&](Component* component) {
        if (component == nullptr || !component->Enabled()) {
            return;
        }
        for (const Transform* t = &component->GetTransform(); t != nullptr; t = t->Parent()) {
            const GameObject& object = t->GetGameObject();
            const auto found = std::lower_bound(byObject.begin(), byObject.end(), &object,
                                                [](const auto& entry, const GameObject* o) { return entry.first < o; });
            if (found != byObject.end() && found->first == &object) {
                found->second->layoutFound = true;
                return;
            }
            if (object.IsDestroyed() || !object.ActiveSelf()) {
                return;
            }
        }
    };
    // The registries hand out the interfaces; each is implemented by a component.
    for (ILayoutElement* element : engine.FindObjectsOfType<ILayoutElement>(/*includeInactive=*/true)) {
        claim(dynamic_cast<Component*>(element));
    }
    for (ILayoutController* controller : engine.FindObjectsOfType<ILayoutController>(/*includeInactive=*/true)) {
        claim(dynamic_cast<Component*>(controller));
    }
    records.activeStructure = version;
}

/// Rebuilds the root when anything its last pass saw has changed (or it was marked, or it has not settled yet).
void RebuildIfChanged(Engine& engine, RectTransform& rect, RootRecord& record, std::vector<float>& scratch)
{
    const Input& input = engine.GetInput();
    const bool sameShape = record.root.Get() == &rect && record.structure == engine.StructureVersion() &&
                           record.screen == input.ScreenSize() && record.safeArea == input.SafeArea();
    if (sameShape && !record.marked && (!record.laysOut || record.settled)) {
        if (!record.laysOut) {
            return;  // nothing below lays anything out: a pass would change nothing, whatever the values
        }
        Snapshot(record.watched, scratch);
        if (SameValues(scratch, record.values)) {
            return;
        }
    }
    const bool found = record.layoutFoundAt == engine.StructureVersion();
    std::vector<GameObject*> objects;
    if (found && record.layoutFound) {
        CollectPreOrder(rect.GetGameObject(), objects);
    } else if (!found) {
        CollectPreOrder(rect.GetGameObject(), objects);
        record.layoutFound =
            std::any_of(objects.begin(), objects.end(), [](GameObject* object) { return TakesPart(*object); });
        record.layoutFoundAt = engine.StructureVersion();
    }
    if (!record.layoutFound) {
        record.root = &rect;
        record.structure = engine.StructureVersion();
        record.screen = input.ScreenSize();
        record.safeArea = input.SafeArea();
        record.watched.clear();
        record.values.clear();
        record.settled = true;
        record.marked = false;
        record.laysOut = false;
        return;
    }
    std::vector<RectTransform*> watched{&rect};
    RunPass(objects, &watched);
    Snapshot(watched, scratch);
    const bool changedNothing = sameShape && !record.marked && SameValues(scratch, record.values);
    record.root = &rect;
    record.structure = engine.StructureVersion();
    record.screen = input.ScreenSize();
    record.safeArea = input.SafeArea();
    record.watched = std::move(watched);
    record.values.swap(scratch);
    record.settled = changedNothing;
    record.marked = false;
    record.laysOut = true;
}

}  // namespace

void RebuildLayout(RectTransform& root)
{
    GameObject& top = root.GetGameObject();
    if (top.IsDestroyed() || !top.ActiveInHierarchy()) {
        return;
    }
    std::vector<GameObject*> objects;
    CollectPreOrder(top, objects);
    RunPass(objects, nullptr);
}

void RebuildLayouts(Engine& engine)
{
    LayoutRecords& records = engine.Service<LayoutRecords>();
    if (records.activeStructure != engine.StructureVersion() || records.activeStructure == 0) {
        FindRoots(engine, records);
    }
    // A pass that makes or switches off canvases moves the structure version on: the next call finds the roots
    // again, and this one goes on with those it found (objects are freed only after the frame).
    const std::uint64_t found = records.activeStructure;
    const Input& input = engine.GetInput();
    // Nothing changed since the last call brought every record up to date: records with nothing to lay out would
    // only find that again, so while the structure holds only those that lay out are looked at.
    const glm::ivec2 screen = input.ScreenSize();
    const glm::vec4 safeArea = input.SafeArea();
    const bool steady = records.currentAt == found && records.screen == screen && records.safeArea == safeArea &&
                        !records.markedSince && records.laysOut.size() == records.active.size();
    records.markedSince = false;  // marks made by the passes below count for the next call
    records.laysOut.resize(records.active.size());
    for (std::size_t i = 0; i < records.active.size(); ++i) {
        auto [rect, record] = records.active[i];
        const bool moved = engine.StructureVersion() != found;
        if (steady && !moved && records.laysOut[i] == 0) {
            continue;
        }
        if (moved && (rect->IsDestroyed() || !rect->GetGameObject().ActiveInHierarchy())) {
            continue;  // a pass before this one switched it off
        }
        RebuildIfChanged(engine, *rect, *record, records.scratch);
        records.laysOut[i] = record->laysOut ? 1 : 0;
    }
    const bool held =
        engine.StructureVersion() == found && input.ScreenSize() == screen && input.SafeArea() == safeArea;
    records.currentAt = held ? found : 0;
    records.screen = screen;
    records.safeArea = safeArea;
}

void MarkLayoutForRebuild(RectTransform& rect)
{
    Canvas* root = rect.RootCanvas();
    RectTransform* rootRect = root != nullptr ? root->GetRectTransform() : nullptr;
    if (rootRect == nullptr) {
        return;
    }
    LayoutRecords& records = rect.GetEngine().Service<LayoutRecords>();
    if (auto it = records.roots.find(rootRect); it != records.roots.end()) {
        it->second.marked = true;
        records.markedSince = true;
    }
}

}  // namespace eng::ui
