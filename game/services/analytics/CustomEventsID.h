#pragma once

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

#include <string>

/// The analytics id of the park object it sits on; rides, hosts, stores, zones and balloons report under it. With
/// `unlockEvent` it also reports the unlock of the unlockable on its own object as "itemUnlocked".
class CustomEventsID final : public eng::Component {
public:
    std::string id;
    bool unlockEvent = false;  ///< this component reports the unlock of the unlockable on its own object

    template <class V>
    void Describe(V& v)
    {
        v("id", id);
        v("unlockEvent", unlockEvent);
    }

    const std::string& ID() const { return id; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::ScopedConnection unlocked_;
};
