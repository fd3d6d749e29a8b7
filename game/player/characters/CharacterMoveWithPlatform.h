#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class IAICharacter;

/// Carries a character along with the platform it stands on: each frame the character moves by how far the
/// platform carried the point where the character stood.
class CharacterMoveWithPlatform : public eng::Component {
public:
    eng::GameObject* ActivePlatform() const { return activePlatform.Get(); }
    /// The character is carried from where it stands now; null stops carrying.
    void SetActivePlatform(eng::GameObject* platform);

    eng::Ref<eng::GameObject> activePlatform;
    eng::Ref<eng::CharacterMover> controller;  ///< found at start
    glm::vec3 moveDirection{0.0f};
    glm::vec3 activeGlobalPlatformPoint{0.0f};  ///< where the character stood, world space
    glm::vec3 activeLocalPlatformPoint{0.0f};   ///< the same point in the platform's space
    glm::quat activeGlobalPlatformRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat activeLocalPlatformRotation{1.0f, 0.0f, 0.0f, 0.0f};

    template <class V>
    void Describe(V& v)
    {
        v("activePlatform", activePlatform);
    }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    IAICharacter* Character() const;
    void TakePlatformPoint();

    eng::Ref<eng::Component> character_;  ///< the IAICharacter on the same object, found at start
};
