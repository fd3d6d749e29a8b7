/*
 * Brings a zone's gatherable nodes into the scene from a template, answers questions about them
 * and removes them again. LoadResourcesAsync only warms the template up; InitResources decides
 * whether a set is needed and InstantiateResources builds it, then signals that the nodes stand.
 * The queries walk the same list of references, whose entries may have died since, so each is
 * tested before use.
 */
#include "game/park/zones/ZoneResourcesController.h"

#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Engine.h"
#include "game/framework/stage/GameManager.h"
#include "game/player/carrying/GatherableBaseController.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

void ZoneResourcesController::LoadResourcesAsync()
{
    if (isLoading) {
        return;
    }
    // Set before the loader is looked up, so without a loader the warning comes once and later
    // calls return early.
    isLoading = true;
    auto* loader = GetEngine().FindService<eng::data::SceneLoader>();
    if (loader == nullptr) {
        eng::log::Warn("[ZoneResourcesController] no template loader: the nodes of '{}' are read when placed",
                       GetGameObject().Name());
        return;
    }
    load_ = loader->LoadTemplateAsync(TemplatePath());
    templateHeld_ = true;
}

bool ZoneResourcesController::IsTemplateLoaded() const
{
    const auto* loader = GetEngine().FindService<eng::data::SceneLoader>();
    return loader != nullptr && loader->IsTemplateLoaded(TemplatePath());
}

void ZoneResourcesController::InitResources()
{
    CancelInvoke(kInitCall);
    // References to destroyed nodes are dropped first; otherwise a list of dead entries would
    // count as an existing set and block a new one.
    std::erase_if(gatherables, [](const auto& ref) { return ref.Get() == nullptr; });
    if (!gatherables.empty()) {
        return;
    }
    InstantiateResources();
}

void ZoneResourcesController::InstantiateResources()
{
    auto* loader = GetEngine().FindService<eng::data::SceneLoader>();
    if (loader == nullptr) {
        eng::log::Warn("[ZoneResourcesController] no template loader: '{}' gets no nodes", GetGameObject().Name());
        return;
    }
    // Marked as held even when no background read came before, so that UnloadResources also
    // releases a template read by the call below.
    templateHeld_ = true;
    eng::GameObject* group = loader->Instantiate(GetEngine(), TemplatePath());
    if (group == nullptr) {
        return;  // the loader said why
    }
    gatherablesGO = group;
    eng::Transform& parent =
        resourceParent.Get() != nullptr ? resourceParent->GetTransform() : GetGameObject().GetTransform();
    gatherables.clear();
    // The list is completed before any node moves, because reparenting takes nodes out of the
    // group being searched.
    for (GatherableBaseController* node : group->GetComponentsInChildren<GatherableBaseController>(true)) {
        gatherables.emplace_back(node);
    }
    for (const auto& ref : gatherables) {
        eng::GameObject& node = ref->GetGameObject();
        // The local position is read before the move and written back after it: a node at (2, 0,
        // 3) in the group ends at (2, 0, 3) under the new parent.
        const glm::vec3 local = node.GetTransform().LocalPosition();
        node.GetTransform().SetParent(&parent, false);
        node.GetTransform().SetLocalPosition(local);
        node.SetActive(true);
    }
    // Raised last, so listeners find the full list with every node placed and active.
    onResourceInit_.Emit();
}

void ZoneResourcesController::UnloadResources()
{
    // The flag pairs one release with a held template, so a second call does not release it again.
    if (templateHeld_) {
        if (auto* loader = GetEngine().FindService<eng::data::SceneLoader>()) {
            loader->UnloadTemplate(TemplatePath());
        }
        templateHeld_ = false;
    }
    for (const auto& ref : gatherables) {
        if (GatherableBaseController* node = ref.Get()) {
            GetEngine().Destroy(*node);
        }
    }
    gatherables.clear();
}

GatherableBaseController* ZoneResourcesController::GetNearstNonDepletedGatherable() const
{
    const GameManager* game = GameManager::Instance();
    const PlayerController* player = game != nullptr ? game->Player() : nullptr;
    // Without a player there is no distance to measure, so the first living node in list order is
    // taken.
    if (player == nullptr) {
        return GetAnyNonDepletedGatherable();
    }
    const glm::vec3 from = player->GetTransform().Position();
    GatherableBaseController* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& ref : gatherables) {
        GatherableBaseController* node = ref.Get();
        if (node == nullptr || node->IsDead()) {
            continue;
        }
        const float distance = glm::distance(from, node->GetTransform().Position());
        // The strict comparison keeps the earlier node on a tie: distances 5, 3, 3 give the second
        // node.
        if (distance < best) {
            best = distance;
            nearest = node;
        }
    }
    return nearest;
}

GatherableBaseController* ZoneResourcesController::GetAnyNonDepletedGatherable() const
{
    for (const auto& ref : gatherables) {
        if (GatherableBaseController* node = ref.Get(); node != nullptr && !node->IsDead()) {
            return node;
        }
    }
    return nullptr;
}

bool ZoneResourcesController::CheckIfAllGatherablesAreDepleted() const
{
    // Needed because all_of is true for an empty range, which would report a zone whose nodes were
    // never made as gathered out.
    if (gatherables.empty()) {
        return false;
    }
    return std::all_of(gatherables.begin(), gatherables.end(), [](const auto& ref) {
        const GatherableBaseController* node = ref.Get();
        // A destroyed node counts as depleted, so it cannot hold the zone back.
        return node == nullptr || node->IsDepleted();
    });
}
