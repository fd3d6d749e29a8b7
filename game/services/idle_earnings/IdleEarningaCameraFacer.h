#pragma once

#include "engine/scene/Component.h"

namespace Bexfield::InternalDevelopment::IdleEarnings::Scripts::UI {

/// Turns a station's world-space label toward the main camera after every frame's updates, upright: it looks along
/// the camera-to-label direction without its sideways part.
class IdleEarningaCameraFacer final : public eng::Component {
public:
    template <class V>
    void Describe(V& /*v*/)
    {
    }

protected:
    void OnLateUpdate() override;
};

}  // namespace Bexfield::InternalDevelopment::IdleEarnings::Scripts::UI
