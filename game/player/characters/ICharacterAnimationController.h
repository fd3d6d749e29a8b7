#pragma once

namespace eng {
class Animator;
}

/// What a character's animation controller offers whatever its kind.
class ICharacterAnimationController {
public:
    virtual ~ICharacterAnimationController() = default;
    /// The animator the controller drives; null when its model has none.
    virtual eng::Animator* Animator() const = 0;
};
