/*
 * Runs a walker in physics steps: the stored input becomes a velocity, gravity is added, and the
 * capsule mover applies it and reports contacts. Whether a step uses the ground or air rules
 * depends on the contact flags of the step before. m_MoveDirection persists between steps, which
 * is how falling speed builds up and how momentum survives in the air. The slope test also reuses
 * the contact point recorded by an earlier move.
 */
#include "game/player/characters/CharacterMovement.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr glm::vec3 kUp(0.0f, 1.0f, 0.0f);

/// Degrees between two directions; 0 when either is too short to have one.
float AngleBetween(const glm::vec3& a, const glm::vec3& b)
{
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the cosine slightly past 1, where acos would return NaN, hence the clamp.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

/// `direction` with its part along `normal` removed, made unit length; zero when nothing is left.
glm::vec3 OrthoNormal(const glm::vec3& normal, const glm::vec3& direction)
{
    const glm::vec3 n = glm::normalize(normal);
    const glm::vec3 d = direction - glm::dot(direction, n) * n;
    const float length = glm::length(d);
    return length > 1e-6f ? d / length : glm::vec3(0.0f);
}

}  // namespace

void CharacterMovement::OnStart()
{
    m_Controller = GetGameObject().GetComponent<eng::CharacterMover>();
    m_Speed = m_WalkSpeed;
    if (eng::CharacterMover* mover = m_Controller.Get()) {
        m_RayDistance = mover->height * 0.5f + mover->radius;
        // Slightly under the mover's own limit, so sliding starts just before the mover's slope
        // limit is reached.
        m_SlideLimit = mover->slopeLimit - 0.1f;
    }
    // Starts full, so the first jump needs no waiting step.
    m_JumpTimer = m_AntiBunnyHopFactor;
}

void CharacterMovement::OnUpdate()
{
    if (m_ToggleRun && m_Grounded && ButtonDown("Run")) {
        m_Speed = m_Speed == m_WalkSpeed ? m_RunSpeed : m_WalkSpeed;
    }
}

void CharacterMovement::OnFixedUpdate()
{
    eng::CharacterMover* mover = m_Controller.Get();
    if (mover == nullptr) {
        return;
    }
    m_Input = glm::clamp(m_Input, glm::vec2(-1.0f), glm::vec2(1.0f));
    // Full input on both axes has length 1.414; times 0.7071 it is about 1, so diagonals are no
    // faster than straight walking.
    const float diagonal = m_Input.x != 0.0f && m_Input.y != 0.0f && m_LimitDiagonalSpeed ? kDiagonalFactor : 1.0f;
    if (m_Grounded) {
        StepOnGround(diagonal);
    } else {
        StepInAir(diagonal);
    }
    const float dt = GetEngine().GetTime().DeltaTime();
    // Velocity gains gravity first and is then scaled by the step time, so gravity enters the
    // displacement with time squared.
    m_MoveDirection.y -= m_Gravity * dt;
    const eng::CollisionFlags flags = mover->Move(m_MoveDirection * dt);
    RecordContacts(*mover);
    m_Grounded = eng::HasFlag(flags, eng::CollisionFlags::Below);
}

void CharacterMovement::StepOnGround(float diagonal)
{
    const float slope = GroundSlope();
    const eng::Transform& transform = GetTransform();
    if (m_Falling) {
        m_Falling = false;
        // Positive when the walker lands lower than where it left the ground; landing higher gives
        // a negative value and never reports a fall.
        const float fallen = m_FallStartLevel - transform.Position().y;
        if (fallen > m_FallingThreshold) {
            OnFell(fallen);
        }
    }
    if (!m_ToggleRun) {
        m_Speed = LeftShiftHeld() ? m_RunSpeed : m_WalkSpeed;
    }
    const bool slideTagged =
        m_SlideOnTaggedObjects && m_Hit.collider != nullptr && m_Hit.collider->GetGameObject().CompareTag(kSlideTag);
    if ((slope > m_SlideLimit && m_SlideWhenOverSlopeLimit) || slideTagged) {
        const glm::vec3 n = m_Hit.normal;
        // Reflecting the normal's y and removing the part along the normal leaves the downhill
        // direction. A normal of (0.6, 0.8, 0) gives (0.8, -0.6, 0), or (9.6, -7.2, 0) at speed
        // 12. A level surface leaves zero.
        m_MoveDirection = OrthoNormal(n, glm::vec3(n.x, -n.y, n.z)) * m_SlideSpeed;
        m_PlayerControl = false;
    } else {
        // The downward part is scaled by the speed as well: 0.75 at walking speed 6 presses down
        // at 4.5 metres per second.
        const glm::vec3 local(m_Input.x * diagonal, -m_AntiBumpFactor, m_Input.y * diagonal);
        m_MoveDirection = transform.TransformDirection(local) * m_Speed;
        m_PlayerControl = true;
    }
    if (!ButtonHeld("Jump")) {
        // Stops at the largest int, as a long time on the ground would otherwise overflow the
        // counter.
        if (m_JumpTimer < std::numeric_limits<int>::max()) {
            ++m_JumpTimer;
        }
    } else if (m_JumpTimer >= m_AntiBunnyHopFactor) {
        m_MoveDirection.y = m_JumpSpeed;
        m_JumpTimer = 0;
    }
}

void CharacterMovement::StepInAir(float diagonal)
{
    const eng::Transform& transform = GetTransform();
    if (!m_Falling) {
        m_Falling = true;
        // Taken on the first airborne step only, so the drop is measured from there and not from
        // the top of a jump.
        m_FallStartLevel = transform.Position().y;
    }
    // A walker that left the ground while sliding has no control in the air. The vertical speed is
    // left alone so that gravity keeps accumulating.
    if (m_AirControl && m_PlayerControl) {
        const glm::vec3 local(m_Input.x * m_Speed * diagonal, 0.0f, m_Input.y * m_Speed * diagonal);
        const glm::vec3 world = transform.TransformDirection(local);
        m_MoveDirection.x = world.x;
        m_MoveDirection.z = world.z;
    }
}

float CharacterMovement::GroundSlope()
{
    const glm::vec3 position = GetTransform().Position();
    if (!CastDown(position, m_RayDistance)) {
        // Near an edge the centre ray can miss while the capsule still rests on something, so a
        // second ray starts one metre above the last contact.
        CastDown(m_ContactPoint + kUp, std::numeric_limits<float>::infinity());
    }
    return AngleBetween(m_Hit.normal, kUp);
}

bool CharacterMovement::CastDown(const glm::vec3& origin, float distance)
{
    m_Hit = {};
    // The walker's own capsule is never its ground.
    return eng::PhysicsOf(GetEngine()).Raycast(origin, -kUp, m_Hit, distance, GetTransform());
}

void CharacterMovement::RecordContacts(const eng::CharacterMover& mover)
{
    for (const eng::MoverHit& hit : mover.Hits()) {
        // The last hit wins, and a move without hits keeps the earlier point.
        m_ContactPoint = hit.point;
    }
}
