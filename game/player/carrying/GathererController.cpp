/*
 * Decides which nodes a character hits and when. Areas add and remove nodes in resources_; every
 * update filters that list into gatherables_ and matches the avatar's tool to it. The animation's
 * hit signal then walks gatherables_ as the latest update left it, so a swing does no filtering of
 * its own. The signal is connected only while the component is active and enabled.
 */
#include "game/player/carrying/GathererController.h"

#include "game/player/carrying/GatherableBaseController.h"
#include "game/player/characters/AICharacterController.h"
#include "game/player/characters/Character.h"
#include "game/player/characters/CharacterAnimationController.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

void GathererController::OnCreate()
{
    character_ = GetGameObject().GetComponent<AICharacterController>();
}

void GathererController::OnEnable()
{
    AICharacterController* character = character_.Get();
    // The character's current animation is preferred; without a character, the one last passed to
    // ListenToResourceHits is connected again.
    ListenToResourceHits(character != nullptr ? character->Animation() : animation_.Get());
}

void GathererController::OnDisable()
{
    resourceHit_.Reset();
}

void GathererController::ListenToResourceHits(CharacterAnimationController* animation)
{
    // The old connection goes first, so a swing is never handled twice after a change of
    // animation. While disabled, the new animation is only remembered; a null one leaves the
    // gatherer unconnected.
    resourceHit_.Reset();
    animation_ = animation;
    if (animation != nullptr && IsActiveAndEnabled()) {
        resourceHit_ = animation->OnResourceHit().Connect([this] { HandleResourceHit(); });
    }
}

void GathererController::AddResource(GatherableBaseController& node)
{
    const bool listed = std::any_of(resources_.begin(), resources_.end(),
                                    [&node](const auto& ref) { return ref.Get() == &node; });
    if (!listed) {
        resources_.emplace_back(&node);
    }
}

void GathererController::RemoveResource(GatherableBaseController& node)
{
    const auto before = resources_.size();
    // References to nodes that no longer exist are swept out in the same pass.
    std::erase_if(resources_, [&node](const auto& ref) { return ref.Get() == &node || ref.Get() == nullptr; });
    // The size is compared so that a call which removes nothing leaves the tool alone.
    if (resources_.size() != before && resources_.empty()) {
        PutToolAway();
    }
}

bool GathererController::AdmitsKind(const GatherableBaseController& node) const
{
    // An empty list admits every kind under either policy, so Deny with no entries forbids
    // nothing.
    if (resourceTypes.empty()) {
        return true;
    }
    const ResourceType* kind = node.ResourceType().get();
    // Kinds are compared by address: a node matches only if it shares the very same ResourceType
    // object.
    const bool listed = std::any_of(resourceTypes.begin(), resourceTypes.end(),
                                    [kind](const auto& type) { return type.get() == kind; });
    return policy == GatherPolicy::Allow ? listed : !listed;
}

bool GathererController::LiesInFront(const GatherableBaseController& node) const
{
    const AICharacterController* character = character_.Get();
    const Character* avatar = character != nullptr ? character->CurrentCharacter() : nullptr;
    // The avatar's direction comes first, then the character's, and the component's own transform
    // is the last resort.
    const glm::vec3 facing = avatar != nullptr ? avatar->GetTransform().Forward()
                             : character != nullptr ? character->Forward()
                                                    : GetTransform().Forward();
    const glm::vec3 toNode = node.GetTransform().Position() - GetTransform().Position();
    // Normalizing a vector of almost no length would give a meaningless direction.
    if (glm::length(toNode) < 1e-5f || glm::length(facing) < 1e-5f) {
        return true;  // standing on it: every direction is in front
    }
    // Rounding can push the product slightly past 1, where acos returns NaN. At the default
    // threshold of 120 degrees, a node exactly to the side (cosine 0, 90 degrees) is in front, and
    // one directly behind (180 degrees) is not.
    const float cosine = std::clamp(glm::dot(glm::normalize(facing), glm::normalize(toNode)), -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine)) <= detectionAngleThreshold;
}

bool GathererController::CanGather(const GatherableBaseController& node) const
{
    return AdmitsKind(node) && !node.IsDepleted() && LiesInFront(node);
}

bool GathererController::CanGather() const
{
    const AICharacterController* character = character_.Get();
    return !gatherables_.empty() && (character == nullptr || !character->IsMoving());
}

bool GathererController::TryGetClosestGatherable(GatherableBaseController*& node) const
{
    node = nullptr;
    for (const auto& ref : gatherables_) {
        if (GatherableBaseController* candidate = ref.Get()) {
            node = candidate;
            return true;
        }
    }
    return false;
}

void GathererController::OnUpdate()
{
    gatherables_.clear();
    std::erase_if(resources_, [](const auto& ref) { return ref.Get() == nullptr; });
    AICharacterController* character = character_.Get();
    Character* avatar = character != nullptr ? character->CurrentCharacter() : nullptr;
    for (const auto& ref : resources_) {
        GatherableBaseController* node = ref.Get();
        if (node == nullptr || !CanGather(*node)) {
            continue;
        }
        const ::ToolType tool = node->ToolType();
        // A held tool restricts the choice to nodes that need that same tool; empty hands accept
        // any. The earliest suitable node in the list therefore decides which tool is taken up.
        if (avatar != nullptr && avatar->CurrentTool() != ::ToolType::None && avatar->CurrentTool() != tool) {
            continue;
        }
        gatherables_.emplace_back(node);
        if (avatar != nullptr && avatar->CurrentTool() != tool) {
            avatar->TryChangeTool(tool);
        }
    }
    // This also allows a change of tool. If the avatar holds one tool and only nodes for another
    // remain, nothing passes the filter, the tool is put away here, and the next update can take
    // up the other.
    if (!resources_.empty() && gatherables_.empty()) {
        PutToolAway();
    }
}

void GathererController::PutToolAway()
{
    AICharacterController* character = character_.Get();
    if (Character* avatar = character != nullptr ? character->CurrentCharacter() : nullptr) {
        if (avatar->CurrentTool() != ::ToolType::None) {
            avatar->TryChangeTool(::ToolType::None);
        }
    }
}

// Nodes are not tested again here, so one that was depleted since the last update is still called;
// its own ResourceHit has to cope with that.
void GathererController::HandleResourceHit()
{
    // Held by reference: a hit may end a node, or its zone, while the list is walked.
    const std::vector<eng::Ref<GatherableBaseController>> hit = gatherables_;
    for (const auto& ref : hit) {
        if (GatherableBaseController* node = ref.Get()) {
            node->ResourceHit(*this, 1);
        }
    }
}
