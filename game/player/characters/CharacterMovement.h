#pragma once

#include "engine/core/Object.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

/// The walker: moves the capsule character mover on its object by a two-axis input in each physics step, with
/// walk and run speeds, a limit on diagonal speed, gravity, jumping, falling and sliding. The input's x and y are
/// the object's local x and z, so with an unrotated object they are the world's.
class CharacterMovement : public eng::Component {
public:
    static constexpr float kDiagonalFactor = 0.7071f;
    static constexpr const char* kSlideTag = "Slide";

    float m_WalkSpeed = 6.0f;  ///< metres per second
    float m_RunSpeed = 11.0f;  ///< metres per second
    bool m_LimitDiagonalSpeed = true;
    bool m_ToggleRun = false;          ///< the "Run" button toggles running instead of the left Shift key holding it
    float m_JumpSpeed = 8.0f;          ///< metres per second upward
    float m_Gravity = 20.0f;           ///< metres per second squared
    float m_FallingThreshold = 10.0f;  ///< metres of fall before OnFell is called
    bool m_SlideWhenOverSlopeLimit = false;
    bool m_SlideOnTaggedObjects = false;  ///< slide on colliders tagged "Slide"
    float m_SlideSpeed = 12.0f;           ///< metres per second
    bool m_AirControl = false;
    float m_AntiBumpFactor = 0.75f;  ///< keeps the walker pressed to the ground going down slopes
    int m_AntiBunnyHopFactor = 1;    ///< physics steps on the ground with "Jump" released before it jumps again

    template <class V>
    void Describe(V& v)
    {
        v("m_WalkSpeed", m_WalkSpeed);
        v("m_RunSpeed", m_RunSpeed);
        v("m_LimitDiagonalSpeed", m_LimitDiagonalSpeed);
        v("m_ToggleRun", m_ToggleRun);
        v("m_JumpSpeed", m_JumpSpeed);
        v("m_Gravity", m_Gravity);
        v("m_FallingThreshold", m_FallingThreshold);
        v("m_SlideWhenOverSlopeLimit", m_SlideWhenOverSlopeLimit);
        v("m_SlideOnTaggedObjects", m_SlideOnTaggedObjects);
        v("m_SlideSpeed", m_SlideSpeed);
        v("m_AirControl", m_AirControl);
        v("m_AntiBumpFactor", m_AntiBumpFactor);
        v("m_AntiBunnyHopFactor", m_AntiBunnyHopFactor);
    }

    float WalkSpeed() const { return m_WalkSpeed; }
    void SetWalkSpeed(float speed) { m_WalkSpeed = speed; }
    /// Each axis in -1..1 (clamped in the physics step).
    void SetInput(float x, float y) { m_Input = glm::vec2(x, y); }
    const glm::vec2& Input() const { return m_Input; }
    bool IsGrounded() const { return m_Grounded; }
    bool IsFalling() const { return m_Falling; }
    /// Metres per second, as last moved.
    const glm::vec3& MoveDirection() const { return m_MoveDirection; }
    float Speed() const { return m_Speed; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    /// A landing after a fall of more than m_FallingThreshold metres.
    virtual void OnFell(float /*distance*/) {}

private:
    void StepOnGround(float diagonal);
    void StepInAir(float diagonal);
    /// The slope under the walker in degrees: from the down ray, or from the last contact when that misses.
    float GroundSlope();
    /// Fills m_Hit with the first collider below `origin` that is not the walker's own; false when none.
    bool CastDown(const glm::vec3& origin, float distance);
    void RecordContacts(const eng::CharacterMover& mover);
    /// Buttons the devices we ship on do not have read as never pressed.
    static bool ButtonHeld(const char* /*name*/) { return false; }
    static bool ButtonDown(const char* /*name*/) { return false; }
    static bool LeftShiftHeld() { return false; }

    glm::vec2 m_Input{0.0f};
    glm::vec3 m_MoveDirection{0.0f};
    bool m_Grounded = false;
    eng::Ref<eng::CharacterMover> m_Controller;
    float m_Speed = 0.0f;
    eng::RaycastHit m_Hit;  ///< the last down ray's hit; its collider is not kept past the step
    float m_FallStartLevel = 0.0f;
    bool m_Falling = false;
    float m_SlideLimit = 0.0f;   ///< degrees
    float m_RayDistance = 0.0f;  ///< metres
    glm::vec3 m_ContactPoint{0.0f};
    bool m_PlayerControl = false;
    int m_JumpTimer = 0;
};
