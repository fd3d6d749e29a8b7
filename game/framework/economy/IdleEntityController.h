#pragma once

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <utility>

namespace IdleFramework {

/// Base of the economy's entities (currencies, upgrades, levels, modifiers). An entity recomputes what it derives
/// in Validate() and then announces the change through OnInvalidate; entities that depend on it listen and validate
/// in turn, so one change ripples through the whole graph within the call that made it.
class IdleEntityController : public eng::Component {
public:
    using InvalidateSignature = void(IdleEntityController& sender);

    /// The entity's name for look-ups.
    const std::string& Id() const { return id; }
    /// The beginning of the entity's save keys.
    const std::string& Prefix() const { return prefix; }
    virtual std::string_view EntityType() const { return "Entity"; }

    eng::Sink<InvalidateSignature> OnInvalidate() { return onInvalidate_; }

    /// Recomputes the derived values, then Invalidate(). The base derives nothing.
    virtual void Validate() { Invalidate(); }
    /// Announces a change to every dependant.
    void Invalidate() { onInvalidate_.Emit(*this); }
    void SetDirty() { Validate(); }

    std::string id = "default";
    std::string prefix;

protected:
    IdleEntityController() = default;

    template <class V>
    void DescribeEntity(V& v)
    {
        v("id", id);
        v("prefix", prefix);
    }

    /// Stores a changed value and validates; an equal value changes nothing and validates nothing.
    template <class T>
    void SetProperty(T& currentValue, T newValue)
    {
        if (currentValue == newValue) {
            return;
        }
        currentValue = std::move(newValue);
        SetDirty();
    }

    // Every entity validates when it is enabled and again when it starts, so the graph is consistent before the
    // first frame is drawn whatever the creation order. Closed to overrides: an entity customises Validate().
    void OnEnable() final { Validate(); }
    void OnStart() final { Validate(); }

private:
    eng::Signal<InvalidateSignature> onInvalidate_;
};

}  // namespace IdleFramework
