#pragma once

#include "engine/scene/Component.h"

#include <string>

/// The analytics id of the park object it sits on; rides, hosts, stores, zones and balloons report under it.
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
};
