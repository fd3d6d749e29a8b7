#pragma once

#include "engine/core/Object.h"
#include "engine/data/ReadContext.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Promise.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string_view>

namespace eng {
class Engine;
class Random;
class Sequence;
}  // namespace eng

namespace IdleFramework {
class CurrencyAmount;
}

class CollectibleController;
class ResourceController;
class ResourceGenerator;
class ResourceStackController;
struct ResourceGeneratorAnimationData;

/// How a generator's flights move: one strategy record per generator, authored as
///   "animation": {"type": "CurrencyCollectAnimation", "duration": 0.3}
class GeneratorAnimation {
public:
    virtual ~GeneratorAnimation() = default;

    /// Plays one flight; resolves when it is over.
    virtual eng::Promise<> Animate(ResourceGenerator& generator,
                                   const std::shared_ptr<ResourceGeneratorAnimationData>& data) = 0;
    /// The flight's visual: the given one while it exists, else the factory's, else a new block of the resource
    /// kind under the flight's parent; stored back into the data and given the flight's amount. Null (with a
    /// warning) when none can be made.
    virtual ResourceController* GetResource(ResourceGeneratorAnimationData& data);
    /// The flight's pick-up: the given one while it exists, else a new pick-up of the resource kind under the
    /// flight's parent, whose block takes the flight's amount.
    virtual CollectibleController* GetCollectible(ResourceGeneratorAnimationData& data);

protected:
    /// Where a flight takes its visual from when it names no source stack.
    enum class SourceFallback {
        TemporaryObject,      ///< a null stack on a new object at the visual's position, destroyed with the flight
        GeneratorStack,       ///< the generator's own stack, else a null stack added to it
        GeneratorChildStack,  ///< the generator's own stack, one among its children, else a null stack added to it
    };
    struct Detached {
        ResourceStackController* source = nullptr;
        eng::Ref<eng::GameObject> temporary;  ///< destroy when the flight ends
    };
    /// Takes the visual off its source, telling the source's listeners that it left: pushed first when the source
    /// does not hold it, then removed (which moves it to the scene root).
    static Detached Detach(ResourceGenerator& generator, ResourceGeneratorAnimationData& data,
                           ResourceController& visual, SourceFallback fallback);
    /// Destroys the object of the visual and the flight's temporary source, when they still exist.
    static void DestroyFlightObjects(const eng::Ref<ResourceController>& visual,
                                     const eng::Ref<eng::GameObject>& temporary);

    /// How a landed block pays out.
    enum class Credit {
        None,
        Amount,        ///< the plain amount, without the block's callback
        WithCallback,  ///< through the block, its callback included
    };
    /// A flight's arrival: credits the block while it exists, resolves `done`, then destroys the block and the
    /// temporary source.
    static std::function<void()> Landing(const eng::Ref<ResourceController>& block,
                                         const eng::Ref<eng::GameObject>& temporary, Credit credit,
                                         const eng::Promise<>& done);
    /// A flight nobody sees: after `duration` seconds of real time (so it lands while the game is frozen) the block
    /// is credited and destroyed and `done` resolves; when the block is gone by then nothing happens.
    static void LandUnseen(eng::Engine& engine, float duration, const eng::Ref<ResourceController>& block,
                           Credit credit, const eng::Promise<>& done);
    /// Eases the whole flight and lands it on completion; a flight killed instead still destroys its temporary source.
    static void FinishFlight(eng::Sequence& flight, eng::Ease ease, std::function<void()> land,
                             const eng::Ref<eng::GameObject>& temporary);
    /// A null stack on the counter view of the amount's currency (added when it has none); null without a view.
    static ResourceStackController* CurrencyCounterStack(const IdleFramework::CurrencyAmount& amount);

    /// A jump of the block into the target stack.
    struct Jump {
        eng::Ease ease = eng::Ease::Linear;  ///< over the whole flight
        float duration = 0.3f;               ///< seconds of game time
        float jumpPower = 1.0f;              ///< metres above the straight line
        eng::Random* jitter = nullptr;       ///< when set, moves the start by up to 0.2 m in x and z
        bool shrink = false;                 ///< scales the model to nothing over the second half
    };
    /// Takes the visual off its source (else the generator's stack), pushes it onto the target stack when it fits
    /// and lets its model jump from where the block was into its slot. Without a target stack `writer` logs an
    /// error before the block leaves its source, and the flight never resolves.
    eng::Promise<> JumpIntoTarget(ResourceGenerator& generator, ResourceGeneratorAnimationData& data,
                                  std::string_view writer, const Jump& jump);

private:
    static void Pay(ResourceController& block, Credit credit);
};

/// Reads a strategy record by its "type"; an unknown type is an error naming it, and leaves the field as it was.
bool FromJson(const nlohmann::json& json, std::shared_ptr<GeneratorAnimation>& animation,
              eng::data::ReadContext& context);
nlohmann::json ToJson(const std::shared_ptr<GeneratorAnimation>& animation);
