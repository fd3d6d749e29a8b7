/*
 * Holds the steps that flight animations share, and the conversion of animations to and from JSON.
 * A flight finds or makes its visual, detaches it from its source stack, moves it with tweens, and
 * on landing pays the amount, resolves its promise and destroys what it used. JumpIntoTarget is a
 * complete flight that instead leaves the block with the target stack. Callbacks that outlive the
 * call hold checked references, since blocks and sources may disappear in mid-flight. For JSON, a
 * table of strategies maps the "type" tag to a reader and a writer.
 */
#include "game/player/carrying/GeneratorAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonWriter.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/player/carrying/CollectibleCollectToCurrencyAnimation.h"
#include "game/player/carrying/CollectibleController.h"
#include "game/player/carrying/CollectibleLaunchAnimation.h"
#include "game/player/carrying/CurrencyCollectAnimation.h"
#include "game/player/carrying/ICurrencyCounterView.h"
#include "game/player/carrying/ResourceController.h"
#include "game/player/carrying/ResourceGenerator.h"
#include "game/player/carrying/ResourceGeneratorAnimationData.h"
#include "game/player/carrying/ResourceGeneratorManager.h"
#include "game/player/carrying/ResourceJumpAnimation.h"
#include "game/player/carrying/ResourceNullStackController.h"
#include "game/player/carrying/ResourceSpendAnimation.h"
#include "game/player/carrying/SpendGeneratorAnimation.h"
#include "game/player/carrying/UIEXPAnimation.h"

#include <fmt/format.h>

#include <array>
#include <functional>
#include <string_view>

namespace {

/// A new instance of a template, and the T found on it or below it; null, with a warning, when either is missing.
template <class T>
T* InstantiateWith(eng::Engine& engine, const std::string& templateName, eng::GameObject* parent)
{
    auto* loader = engine.FindService<eng::data::SceneLoader>();
    if (loader == nullptr) {
        eng::log::Warn("[GeneratorAnimation] no scene loader to make '{}'", templateName);
        return nullptr;
    }
    eng::GameObject* made =
        loader->Instantiate(engine, templateName, parent != nullptr ? &parent->GetTransform() : nullptr);
    if (made == nullptr) {
        return nullptr;  // the loader said why
    }
    T* component = made->GetComponentInChildren<T>(true);
    if (component == nullptr) {
        eng::log::Warn("[GeneratorAnimation] template '{}' has no {}", templateName, eng::TypeName<T>());
        // Without the wanted component the instance is of no use to the caller, who only receives
        // null and could not remove it.
        engine.Destroy(*made);
    }
    return component;
}

// Hides the concrete animation class behind two functions. read returns null when the fields
// cannot be read; write returns false when the animation is not of this entry's class, which tells
// ToJson to try the next one.
struct StrategyEntry {
    std::string_view type;
    std::function<std::shared_ptr<GeneratorAnimation>(const nlohmann::json&, eng::data::ReadContext&)> read;
    std::function<bool(const GeneratorAnimation&, nlohmann::json&)> write;
};

// Builds the entry for one strategy. T needs a kType tag, a default constructor and fields that
// ReadJson and WriteJson can handle.
template <class T>
StrategyEntry Entry()
{
    return {T::kType,
            [](const nlohmann::json& json, eng::data::ReadContext& context) -> std::shared_ptr<GeneratorAnimation> {
                auto made = std::make_shared<T>();
                nlohmann::json fields = json;
                // The tag selects the entry and is not a field of T, so it is taken out of a copy
                // before the fields are read. The writer puts it back.
                fields.erase("type");
                if (!eng::data::ReadJson(fields, *made, context)) {
                    return nullptr;
                }
                return made;
            },
            [](const GeneratorAnimation& animation, nlohmann::json& out) {
                const auto* typed = dynamic_cast<const T*>(&animation);
                if (typed == nullptr) {
                    return false;
                }
                out = eng::data::WriteJson(*typed);
                out["type"] = T::kType;
                return true;
            }};
}

// The table is built on the first call. ToJson takes the first entry whose cast succeeds, and a
// cast to a base class succeeds too, so a class derived from another listed one has to stand
// before it. The array size must match the number of entries: a spare slot would hold empty
// functions, and calling one throws.
const std::array<StrategyEntry, 7>& Strategies()
{
    static const std::array<StrategyEntry, 7> entries = {
        Entry<CurrencyCollectAnimation>(),   Entry<CollectibleCollectToCurrencyAnimation>(),
        Entry<CollectibleLaunchAnimation>(), Entry<ResourceJumpAnimation>(),
        Entry<ResourceSpendAnimation>(),     Entry<UIEXPAnimation>(),
        Entry<SpendGeneratorAnimation>()};
    return entries;
}

}  // namespace

// Looks for the visual in a fixed order: the block already in the data, then the factory, then a
// new instance of the resource kind's block template. Null means that none of them delivered, and
// the caller has to finish without a flight.
ResourceController* GeneratorAnimation::GetResource(ResourceGeneratorAnimationData& data)
{
    ResourceController* visual = data.resource.Get();
    if (visual == nullptr && data.factory) {
        visual = data.factory();
    }
    if (visual == nullptr && data.resourceType != nullptr && !data.resourceType->block.empty()) {
        eng::Engine* engine = eng::Engine::Current();
        if (engine != nullptr) {
            visual = InstantiateWith<ResourceController>(*engine, data.resourceType->block, data.parent.Get());
        }
    }
    if (visual == nullptr) {
        eng::log::Warn("[GeneratorAnimation] a flight of {} has no visual; it lands at once", data.amount.Value());
        return nullptr;
    }
    // Stored so that later users of the same data find this block instead of making another. The
    // amount is set on a block that was handed in as well.
    data.resource = visual;
    visual->SetAmount(data.amount);
    return visual;
}

// Works like GetResource but without a factory: a pick-up already in the data wins over a new
// instance of the template.
CollectibleController* GeneratorAnimation::GetCollectible(ResourceGeneratorAnimationData& data)
{
    CollectibleController* collectible = data.collectible.Get();
    if (collectible == nullptr && data.resourceType != nullptr && !data.resourceType->collectible.empty()) {
        if (eng::Engine* engine = eng::Engine::Current()) {
            collectible =
                InstantiateWith<CollectibleController>(*engine, data.resourceType->collectible, data.parent.Get());
        }
    }
    if (collectible == nullptr) {
        eng::log::Warn("[GeneratorAnimation] a launch of {} has no pick-up to throw", data.amount.Value());
        return nullptr;
    }
    data.collectible = collectible;
    // The pick-up's own block replaces whatever block the data held. If the pick-up has none, the
    // reference becomes empty and the pick-up is still returned, so callers must not assume a
    // block.
    data.resource = collectible->resource;
    if (ResourceController* block = collectible->resource.Get()) {
        block->SetAmount(data.amount);
    }
    return collectible;
}

// Takes the visual out of its source stack and reports which stack that was. When the data names
// no source, the fallback chooses one. Only TemporaryObject fills result.temporary, and the caller
// then has to see to its destruction.
GeneratorAnimation::Detached GeneratorAnimation::Detach(ResourceGenerator& generator,
                                                        ResourceGeneratorAnimationData& data,
                                                        ResourceController& visual, SourceFallback fallback)
{
    Detached result;
    result.source = data.from.Get();
    eng::GameObject& owner = generator.GetGameObject();
    if (result.source == nullptr) {
        switch (fallback) {
            case SourceFallback::TemporaryObject: {
                eng::GameObject& temporary = generator.GetEngine().CreateGameObject("FlightSource");
                temporary.GetTransform().SetPosition(visual.GetTransform().Position());
                result.source = &temporary.AddComponent<ResourceNullStackController>();
                result.temporary = &temporary;
                break;
            }
            case SourceFallback::GeneratorStack:
                result.source = owner.GetComponent<ResourceStackController>();
                break;
            case SourceFallback::GeneratorChildStack:
                result.source = owner.GetComponentInChildren<ResourceStackController>();
                break;
        }
        // If the generator has no suitable stack either, a null stack is added to its object, so
        // the code below always has a source to work with.
        if (result.source == nullptr) {
            result.source = &owner.AddComponent<ResourceNullStackController>();
        }
    }
    // A block that was never in the source is pushed first, so the removal always acts on a stack
    // that holds it.
    if (!result.source->Contains(visual)) {
        result.source->Push(visual);
    }
    result.source->Remove(visual);
    return result;
}

// Either reference may be empty or already gone, so callers can pass {} for the part they do not
// want destroyed.
void GeneratorAnimation::DestroyFlightObjects(const eng::Ref<ResourceController>& visual,
                                              const eng::Ref<eng::GameObject>& temporary)
{
    if (ResourceController* block = visual.Get()) {
        block->GetEngine().Destroy(block->GetGameObject());
    }
    if (eng::GameObject* object = temporary.Get()) {
        object->GetEngine().Destroy(*object);
    }
}

void GeneratorAnimation::Pay(ResourceController& block, Credit credit)
{
    switch (credit) {
        case Credit::None:
            return;
        case Credit::Amount:
            block.AddAmountToCurrency();
            return;
        case Credit::WithCallback:
            block.AddToCurrency();
            return;
    }
}

// Builds the callback for the end of a flight. It pays before it resolves, so the amount has been
// credited once the promise is fulfilled, and it destroys the objects last. If the block is gone
// there is no payment, but the promise is still resolved and the temporary source removed.
std::function<void()> GeneratorAnimation::Landing(const eng::Ref<ResourceController>& block,
                                                  const eng::Ref<eng::GameObject>& temporary, Credit credit,
                                                  const eng::Promise<>& done)
{
    return [block, temporary, credit, done] {
        if (ResourceController* landed = block.Get()) {
            Pay(*landed, credit);
        }
        done.Resolve();
        DestroyFlightObjects(block, temporary);
    };
}

// Lands a block without any visible flight: after the delay it is paid, the promise is resolved
// and the block destroyed. The delay runs on unscaled time. If the block has gone by then, nothing
// is paid and the promise is left as it is.
void GeneratorAnimation::LandUnseen(eng::Engine& engine, float duration, const eng::Ref<ResourceController>& block,
                                    Credit credit, const eng::Promise<>& done)
{
    eng::TweensOf(engine).DelayedCall(
        duration,
        [block, credit, done] {
            ResourceController* landed = block.Get();
            if (landed == nullptr) {
                return;
            }
            Pay(*landed, credit);
            done.Resolve();
            DestroyFlightObjects(block, {});
        },
        eng::TimeBase::Unscaled);
}

void GeneratorAnimation::FinishFlight(eng::Sequence& flight, eng::Ease ease, std::function<void()> land,
                                      const eng::Ref<eng::GameObject>& temporary)
{
    flight.SetEase(ease);
    flight.OnComplete(std::move(land));
    if (temporary) {
        // Covers a flight that is stopped before it lands, which would otherwise leave the
        // temporary source in the scene. The visual is not touched here.
        flight.OnKill([temporary] { DestroyFlightObjects({}, temporary); });
    }
}

// Gives a flight a stack to aim at on the counter that shows the currency, or null when there is
// no manager or no counter for it. The stack is added to the counter's object once and reused by
// later calls.
ResourceStackController* GeneratorAnimation::CurrencyCounterStack(const IdleFramework::CurrencyAmount& amount)
{
    ResourceGeneratorManager* manager = ResourceGeneratorManager::Instance();
    ICurrencyCounterView* view = nullptr;
    if (manager == nullptr || !manager->TryGetCurrency(amount, view)) {
        return nullptr;
    }
    return &view->CounterComponent().GetGameObject().GetOrAddComponent<ResourceNullStackController>();
}

// Moves a block into the target stack and lets only its content fly there. Nothing is paid or
// destroyed; the promise resolves when the jump ends. Without a visual it is returned already
// resolved.
eng::Promise<> GeneratorAnimation::JumpIntoTarget(ResourceGenerator& generator, ResourceGeneratorAnimationData& data,
                                                  std::string_view writer, const Jump& jump)
{
    eng::Promise<> done;
    ResourceController* visual = GetResource(data);
    if (visual == nullptr) {
        done.Resolve();
        return done;
    }
    ResourceStackController* target = data.to.Get();
    if (target == nullptr) {
        // Checked before the block leaves its source, so a flight that cannot land leaves the block where it was.
        eng::log::Error("[{}] Missing required target stack", writer);
        return done;
    }
    // The result can be ignored because GeneratorStack never creates a temporary object that would
    // need destroying.
    Detach(generator, data, *visual, SourceFallback::GeneratorStack);
    // Read before the push, which may move the block to its place in the target.
    const glm::vec3 start = visual->GetTransform().Position();
    // A full target does not receive the block; the content then jumps back to wherever the block
    // itself stands.
    if (target->CanFit(1)) {
        target->Push(*visual);
    }
    visual->GetGameObject().SetActive(true);
    eng::Transform& model = visual->ContentTransform();
    glm::vec3 from = start;
    if (jump.jitter != nullptr) {
        // Two separate draws keep their order fixed, which the arguments of a constructor call
        // would not. A draw of 0 shifts the start by -0.2, 0.5 by nothing and 1 by 0.2, on x and z
        // only.
        const float u = jump.jitter->Value();
        const float v = jump.jitter->Value();
        from += glm::vec3((u * 4.0f - 2.0f) / 10.0f, 0.0f, (v * 4.0f - 2.0f) / 10.0f);
    }
    // The content is put back at the old position although the block may already be in the target.
    // The jump to local zero then brings it home to its parent, even if the target moves
    // meanwhile.
    model.SetPosition(from);

    eng::Tweens& tweens = eng::TweensOf(generator.GetEngine());
    eng::Sequence flight = tweens.CreateSequence();
    flight.Insert(
        0.0f, tweens.LocalJump(model, glm::vec3(0.0f), jump.jumpPower, 1, jump.duration).SetEase(eng::Ease::Linear));
    if (jump.shrink) {
        // The shrinking fills the second half: with a duration of 0.6 it starts at 0.3 and ends
        // together with the jump.
        flight.Insert(jump.duration / 2.0f, tweens.Scale(model, 0.0f, jump.duration / 2.0f).SetEase(eng::Ease::Linear));
    }
    // The parts are linear, so the easing of the whole flight comes from this one setting.
    flight.SetEase(jump.ease);
    flight.SetLink(*visual);
    flight.OnComplete([done] { done.Resolve(); });
    return done;
}

// Reads an animation by its "type" tag. JSON null is valid and clears the pointer. On failure
// false is returned and the caller's animation stays as it was, because the new one is moved in
// only after it has been read completely.
bool FromJson(const nlohmann::json& json, std::shared_ptr<GeneratorAnimation>& animation,
              eng::data::ReadContext& context)
{
    if (json.is_null()) {
        animation.reset();
        return true;
    }
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        context.Error("expected {\"type\": \"<strategy>\", ...fields}, or null");
        return false;
    }
    const std::string type = json["type"].get<std::string>();
    for (const StrategyEntry& entry : Strategies()) {
        if (entry.type == type) {
            std::shared_ptr<GeneratorAnimation> made = entry.read(json, context);
            if (made == nullptr) {
                return false;
            }
            animation = std::move(made);
            return true;
        }
    }
    context.Error(fmt::format("unknown animation type '{}'", type));
    return false;
}

// The counterpart of FromJson: an empty pointer becomes JSON null. An animation whose class
// matches no table entry is also written as null, so it would read back as no animation; a new
// strategy therefore needs its entry in Strategies.
nlohmann::json ToJson(const std::shared_ptr<GeneratorAnimation>& animation)
{
    if (animation == nullptr) {
        return nullptr;
    }
    nlohmann::json out;
    for (const StrategyEntry& entry : Strategies()) {
        if (entry.write(*animation, out)) {
            return out;
        }
    }
    return nullptr;
}
