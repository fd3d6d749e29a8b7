/*
 * Each frame turns the positions of the walker and the target into a route over the navigation
 * mesh and hands it to the line renderer. TryDraw makes all its checks before it touches path_ or
 * the line, so a false result leaves the last drawing standing until OnUpdate calls Hide. path_
 * and the renderer are filled together and cleared together.
 */
#include "game/progression/tutorial/OnboardingPathController.h"

#include "engine/nav/NavWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "game/framework/stage/GameManager.h"
#include "game/player/characters/PlayerController.h"
#include "game/progression/tutorial/OnboardingManager.h"

#include <glm/geometric.hpp>

#include <vector>

void OnboardingPathController::OnCreate()
{
    manager_ = GetGameObject().GetComponent<OnboardingManager>();
    if (Player() == nullptr) {
        // Once, here: every frame after asks the game manager only, which keeps its player at hand.
        if (auto* found = GetEngine().FindObjectOfType<PlayerController>()) {
            player = &found->GetGameObject();
        }
    }
}

eng::GameObject* OnboardingPathController::Player()
{
    if (eng::GameObject* set = player.Get()) {
        return set;
    }
    // The game's player may be made after this component (or made again); the game manager keeps it at hand.
    GameManager* game = GameManager::Instance();
    // The reference is written only when a player is found; until then this returns null, no line
    // is drawn and the next frame asks again.
    if (PlayerController* found = game != nullptr ? game->Player() : nullptr) {
        player = &found->GetGameObject();
    }
    return player.Get();
}

void OnboardingPathController::OnUpdate()
{
    if (!TryDraw()) {
        Hide();
    }
}

bool OnboardingPathController::TryDraw()
{
    OnboardingManager* manager = manager_.Get();
    eng::GameObject* pointedAt = manager != nullptr ? manager->target.Get() : nullptr;
    eng::LineRenderer* line = lineRenderer.Get();
    if (pointedAt == nullptr || line == nullptr) {
        return false;
    }
    eng::GameObject* walker = Player();
    if (walker == nullptr) {
        return false;
    }
    const glm::vec3 from = walker->GetTransform().Position();
    const glm::vec3 to = pointedAt->GetTransform().Position();
    const glm::vec3 toward = to - from;
    const float distance = glm::length(toward);
    // Exactly one metre away already hides the line.
    if (distance <= kHideWithin) {
        return false;
    }
    const glm::vec3 unit = distance > 0.00001f ? toward / distance : glm::vec3(0.0f);
    // Steps back along the straight line, not along the route: with the player at x = 0, the
    // target at x = 10 and targetOffset 2, the end is x = 8.
    const glm::vec3 end = to - targetOffset * unit;
    eng::nav::NavWorld& nav = eng::nav::NavOf(GetEngine());
    std::optional<glm::vec3> onMesh = nav.SamplePosition(end, kMeshSearchRadius);
    if (!onMesh) {
        return false;
    }
    eng::nav::NavMeshPath found = nav.CalculatePath(from, *onMesh);
    // A line needs two points, so a route with a single corner counts as none.
    if (!found.Found() || found.corners.size() < 2) {
        return false;
    }
    path_ = std::move(found);
    std::vector<glm::vec3> corners;
    corners.reserve(path_.corners.size());
    for (const glm::vec3& corner : path_.corners) {
        // The offset goes on the copy alone, which keeps Path() on the mesh's own corners.
        corners.push_back(corner + offset);
    }
    line->useWorldSpace = true;
    line->SetPositions(std::move(corners));
    line->SetEnabled(true);
    return true;
}

void OnboardingPathController::Hide()
{
    path_ = {};
    if (eng::LineRenderer* line = lineRenderer.Get()) {
        line->SetPositions({});
        line->SetEnabled(false);
    }
}
