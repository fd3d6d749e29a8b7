#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class UnlockableController;

/// One park zone. So far it answers whether it is open: the zone is unlocked when the unlockable on its object is.
class ZoneController final : public eng::Component {
public:
    bool Unlocked() const;
    /// The unlockable on the zone's own object, or nullptr.
    UnlockableController* Unlockable() const;
};
