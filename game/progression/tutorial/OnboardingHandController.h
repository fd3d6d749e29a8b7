#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

/// A hand picture that the scene's events show and hide; hidden at start and whenever this is disabled.
class OnboardingHandController final : public eng::Component {
public:
    eng::Ref<eng::GameObject> content;  ///< the hand picture

    template <class V>
    void Describe(V& v)
    {
        v("content", content);
    }

    void Toggle(bool active);

protected:
    void OnStart() override;
    void OnDisable() override;
};
