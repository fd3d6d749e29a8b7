/*
 * Builds three tutorial steps that each look up a registered object to point at and end when a
 * goal is met. CreateSteps describes each step as a Spec, and AddPointingStep turns it into an
 * OnboardingStep whose callbacks share one found target. The manager runs those callbacks later,
 * from its own frame update. The goals are polled from the scene: the plot's unlocked state, the
 * player's interaction with the pay area, and the money in the stack.
 */
#include "game/progression/tutorial/FirstStepsOnboardingController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/framework/stage/GameManager.h"
#include "game/park/rides/BalconMoneyStackController.h"
#include "game/player/interaction/InteractionActor.h"
#include "game/player/interaction/InteractionController.h"
#include "game/progression/tutorial/OnboardingManager.h"
#include "game/progression/unlocks/UnlockableController.h"

#include <memory>

void FirstStepsOnboardingController::CreateSteps()
{
    // RideBought() ends this step too: if the ride is already unlocked while this milestone is
    // unsaved, the player need not walk to the pay area first.
    AddPointingStep({kPayAreaReached, kPayAreaId, [this] { return RideBought() || PlayerStandsIn(kPayAreaId); }});
    AddPointingStep({kRideBought, kPayAreaId, [this] { return RideBought(); }});
    AddPointingStep({kMoneyCollected, kMoneyStackId, MoneyCollected(), kCoreLoop});
}

void FirstStepsOnboardingController::AddPointingStep(Spec spec)
{
    // Needs no null check, because OnStart calls CreateSteps only after it has found a manager.
    // The callbacks below run later and check again.
    OnboardingManager* tutorial = manager();
    // This is also true while the manager's ignore flag is set, so no step is added then.
    if (tutorial->HasReachedMilestone(spec.milestone)) {
        return;  // reached in an earlier session
    }
    // What the step points at, shared by its callbacks; found again while it is missing (it may come later).
    struct Pointing {
        eng::Ref<eng::GameObject> target;
        bool warned = false;
    };
    auto pointing = std::make_shared<Pointing>();
    auto point = [this, spec, pointing] {
        OnboardingManager* runner = manager();
        if (runner == nullptr || pointing->target) {
            return;
        }
        eng::GameObject* found = Find(spec.targetId, spec.milestone, pointing->warned);
        if (found == nullptr) {
            return;
        }
        pointing->target = found;
        runner->GetArrow(*found, arrowOffset);
        runner->SetTarget(found);
    };

    OnboardingStep step;
    step.Enter = [this, spec, point] {
        current_ = spec.milestone;
        eng::log::Info("[FirstStepsOnboardingController] {}", spec.milestone);
        point();
    };
    step.Update = point;
    step.NextCondition = spec.done;
    step.Exit = [this, spec, pointing] {
        OnboardingManager* runner = manager();
        current_.clear();
        if (runner == nullptr) {
            return;
        }
        // The arrow is looked up by its target, so it has to go before the reference is reset. A
        // target that was never found gives null, which RemoveArrow ignores.
        runner->RemoveArrow(pointing->target.Get());
        runner->SetTarget(nullptr);
        pointing->target.Reset();
        runner->SetTag(spec.milestone, true);
        if (spec.alsoReached != nullptr) {
            runner->SetTag(spec.alsoReached, true);
        }
        // Raised after both tags are set, so a listener that asks for either milestone already
        // sees it as reached.
        runner->RaiseMilestoneReached();
    };
    tutorial->AddStep(std::move(step));
}

eng::GameObject* FirstStepsOnboardingController::Find(const char* id, const char* milestone, bool& warned) const
{
    OnboardingManager* runner = manager();
    eng::GameObject* found = runner != nullptr ? runner->GetReference(id, 0) : nullptr;
    if (found == nullptr && !warned) {
        warned = true;
        eng::log::Warn("[FirstStepsOnboardingController] Step \"{}\": no object is registered as \"{}\"; the step "
                       "points at nothing and still ends when its goal is met",
                       milestone, id);
    }
    return found;
}

bool FirstStepsOnboardingController::RideBought() const
{
    OnboardingManager* runner = manager();
    auto* plot = runner != nullptr ? runner->GetReference<UnlockableController>(kPlotId, 0) : nullptr;
    return plot != nullptr && plot->Unlocked();
}

std::function<bool()> FirstStepsOnboardingController::MoneyCollected() const
{
    // Held by a shared pointer so that copies of the returned function, made as the Spec is passed
    // along, use one flag. Polled amounts of 0, 5 and 0 give false, false and true: a stack that
    // is empty from the start does not count as collected.
    auto sawMoney = std::make_shared<bool>(false);
    return [this, sawMoney] {
        OnboardingManager* runner = manager();
        auto* stack = runner != nullptr ? runner->GetReference<BalconMoneyStackController>(kMoneyStackId, 0) : nullptr;
        if (stack == nullptr) {
            return false;
        }
        if (stack->MoneyWaiting() > 0.0) {
            *sawMoney = true;
            return false;
        }
        return *sawMoney;
    };
}

bool FirstStepsOnboardingController::PlayerStandsIn(const char* areaId) const
{
    OnboardingManager* runner = manager();
    auto* area = runner != nullptr ? runner->GetReference<InteractionController>(areaId, 0) : nullptr;
    GameManager* game = OnboardingBaseController::game();
    PlayerController* player = game != nullptr ? game->Player() : nullptr;
    auto* actor = player != nullptr ? player->GetGameObject().GetComponent<InteractionActor>() : nullptr;
    return area != nullptr && actor != nullptr && area->IsInteractingWith(*actor);
}
