#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace Bexfield::InternalDevelopment::IdleEarnings {

/// The scene side of a station's attendant: its animator (states "Walk" and "Run" let it move) and the waypoints it
/// walks back and forth along beside the box (at least two; waypoint 0 is where it meets the truck).
class IdleEarningsHelperView final : public eng::Component {
public:
    eng::Ref<eng::Animator> animator;
    std::vector<eng::Ref<eng::GameObject>> wayPoints;
    bool isOnLeft = false;  ///< stands mirrored; only such an attendant takes scale changes

    template <class V>
    void Describe(V& v)
    {
        v("animator", animator);
        v("wayPoints", wayPoints);
        v("isOnLeft", isOnLeft);
    }
};

}  // namespace Bexfield::InternalDevelopment::IdleEarnings
