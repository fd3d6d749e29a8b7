#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/park/rides/AttractionController.h"

/// Swaps two looks of the ride on its object: `brokenVFX` while it is broken, `workingVFX` once it is repaired.
class BrokenState : public eng::Component {
public:
    eng::Ref<eng::GameObject> brokenVFX;
    eng::Ref<eng::GameObject> workingVFX;

    template <class V>
    void Describe(V& v)
    {
        v("brokenVFX", brokenVFX);
        v("workingVFX", workingVFX);
    }

    AttractionController* Controller() const { return controller_.Get(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool broken);

    eng::Ref<AttractionController> controller_;
    eng::ScopedConnection broken_;
    eng::ScopedConnection fixed_;
};
