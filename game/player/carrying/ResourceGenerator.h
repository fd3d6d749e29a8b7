#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "game/player/carrying/GeneratorAnimation.h"
#include "game/player/carrying/IGenerator.h"
#include "game/player/carrying/ResourceController.h"
#include "game/player/carrying/ResourceGeneratorAnimationData.h"
#include "game/player/carrying/ResourceStackController.h"

#include <deque>
#include <memory>
#include <string>

/// Turns amounts into blocks and flies them, one queued flight every `interval` seconds of game time, through its
/// animation strategy: between stacks, out into the world, or to the counters on screen.
///
/// Builder settings (the resource kind, visual, factory, parent, source, target, sound) are kept until they are
/// set again, so a caller sets what it needs before each call. A visual set with Resource flies once: the flight
/// queued next takes it, and later flights make their own.
class ResourceGenerator : public eng::Component, public IGenerator<ResourceController> {
public:
    using Factory = ResourceGeneratorAnimationData::Factory;

    template <class V>
    void Describe(V& v)
    {
        DescribeGenerator(v);
    }

    // Builder.
    ResourceGenerator& ResourceType(std::shared_ptr<::ResourceType> type);
    ResourceGenerator& Resource(ResourceController* visual);
    ResourceGenerator& CreateInstance(Factory factory);
    ResourceGenerator& Parent(eng::Transform* parentOverride);
    ResourceGenerator& From(ResourceStackController* source);
    ResourceGenerator& To(ResourceStackController* target);
    ResourceGenerator& Clip(std::string clip);
    /// The resource kind (not the visual).
    const std::shared_ptr<::ResourceType>& Resource() const { return resourceType_; }
    /// The parent override, or `parent` when none is set.
    eng::GameObject* Parent() const;
    /// Empties the visual, parent, source, target, sound and factory settings (not the kind).
    void Clear();

    /// Queues one flight of a copy of `amount`; resolves with its visual once it has landed.
    eng::Promise<eng::Ref<ResourceController>> Generate(IdleFramework::CurrencyAmount amount) override;
    /// A block that only counts as an item: an amount of `value` without a currency.
    virtual eng::Promise<eng::Ref<ResourceController>> Generate(float value);
    /// Splits `total` into pieces (none near zero), queues one flight each and consumes `total`. Nothing happens
    /// for a total of 0 or less.
    void Generate(IdleFramework::CurrencyAmount& total, std::function<void(ResourceController&)> thenEach) override;
    /// Plays one flight through the strategy and resolves its promise with its visual.
    virtual void Animate(const std::shared_ptr<ResourceGeneratorAnimationData>& data);

    /// The values a total is split into, in order (the pieces Generate(total, thenEach) queues).
    std::vector<double> SplitAmount(double value) const;
    bool IsRunning() const;
    std::size_t QueuedCount() const { return instances_.size(); }

    bool hidden = false;  ///< its flights count as off screen
    eng::Ref<eng::GameObject> parent;
    unsigned blocks = 10;  ///< pieces of a total above minThreshold
    float minThreshold = 10.0f;
    unsigned bellowMinThresholdBlocks = 1;  ///< pieces of a total at or below minThreshold
    float minValue = 1.0f;                  ///< smallest piece (a smaller total stays one piece)
    float interval = 0.1f;                  ///< seconds of game time between two queued flights
    std::shared_ptr<GeneratorAnimation> animation;

protected:
    template <class V>
    void DescribeGenerator(V& v)
    {
        v("hidden", hidden);
        v("parent", parent);
        v("blocks", blocks);
        v("minThreshold", minThreshold);
        v("bellowMinThresholdBlocks", bellowMinThresholdBlocks);
        v("minValue", minValue);
        v("interval", interval);
        v("animation", animation);
    }

    void OnDisable() override;

private:
    eng::Routine RunQueue();

    std::deque<std::shared_ptr<ResourceGeneratorAnimationData>> instances_;
    Factory factory_;
    std::shared_ptr<::ResourceType> resourceType_;
    eng::Ref<ResourceController> resource_;
    eng::Ref<eng::GameObject> parent_;
    eng::Ref<ResourceStackController> from_;
    eng::Ref<ResourceStackController> to_;
    std::string audioClip_;
    eng::RoutineHandle queue_;
    bool queueRunning_ = false;
};
