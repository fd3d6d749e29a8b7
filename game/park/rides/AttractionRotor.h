#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"

class AttractionController;

/// The turning part of a ride's model: it spins about its vertical axis while its ride runs.
class AttractionRotor final : public eng::Component {
public:
    eng::Ref<AttractionController> attraction;
    float degreesPerSecond = 90.0f;

    template <class V>
    void Describe(V& v)
    {
        v("attraction", attraction);
        v("degreesPerSecond", degreesPerSecond);
    }

protected:
    void OnUpdate() override;

private:
    float angle_ = 0.0f;
};
