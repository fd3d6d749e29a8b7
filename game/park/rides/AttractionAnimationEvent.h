#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"

#include <vector>

class AttractionController;

/// Drives a ride's extra animators: all of them play while the ride runs, and the fourth starts when an assigned
/// customer reaches the entrance.
class AttractionAnimationEvent final : public eng::Component {
public:
    static constexpr std::size_t kArrivalAnimator = 3;  ///< the animator that plays when customers arrive

    eng::Ref<AttractionController> attractionController;
    std::vector<eng::Ref<eng::Animator>> animators;

    template <class V>
    void Describe(V& v)
    {
        v("attractionController", attractionController);
        v("animators", animators);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetPlaying(bool playing);

    eng::ScopedConnection started_;
    eng::ScopedConnection stopped_;
    eng::ScopedConnection arrived_;
};

/// Scenery that the ride replaces: switched off every frame while the ride is unlocked.
class CheckState final : public eng::Component {
public:
    eng::Ref<AttractionController> controller;
    eng::Ref<eng::GameObject> lakeAndPilars;

    template <class V>
    void Describe(V& v)
    {
        v("controller", controller);
        v("lakeAndPilars", lakeAndPilars);
    }

protected:
    void OnUpdate() override;
};
