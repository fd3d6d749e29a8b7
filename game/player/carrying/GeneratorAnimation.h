#pragma once

#include "engine/core/Object.h"
#include "engine/data/ReadContext.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Promise.h"

#include <nlohmann/json.hpp>

#include <memory>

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
};

/// Reads a strategy record by its "type"; an unknown type is an error naming it, and leaves the field as it was.
bool FromJson(const nlohmann::json& json, std::shared_ptr<GeneratorAnimation>& animation,
              eng::data::ReadContext& context);
nlohmann::json ToJson(const std::shared_ptr<GeneratorAnimation>& animation);
