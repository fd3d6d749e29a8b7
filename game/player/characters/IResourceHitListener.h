#pragma once

class CharacterAnimationController;

/// A component on a character that listens to the tool strikes of the character's current avatar (the gatherer).
/// When the avatar changes, the character hands it the new avatar's animation controller: the listener drops its
/// handler from the old one and adds it to the new one (null: listens to none), so each strike reaches it once.
class IResourceHitListener {
public:
    virtual ~IResourceHitListener() = default;
    virtual void ListenToResourceHits(CharacterAnimationController* animation) = 0;
};
