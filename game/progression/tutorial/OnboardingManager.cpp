/*
 * Runs the tutorial's steps, keeps its milestone tags in the save, and drives the arrows and the
 * compass. Each frame the current step is updated first and the compass after it. A step's
 * conditions move an index through the step list, and its callbacks may call back into the runner,
 * so the index is checked again after enter and update callbacks. Scene objects are held by
 * references that can read as gone once the object is destroyed, so lookups can return null.
 */
#include "game/progression/tutorial/OnboardingManager.h"

#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/progression/tutorial/OnboardingArrowController.h"
#include "game/progression/tutorial/OnboardingReference.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

/// A callback a builder emptied by mistake is skipped rather than thrown out of the frame.
void Run(const OnboardingStep::Action& action)
{
    if (action) {
        action();
    }
}

// An empty condition counts as not met, so a step without a NextCondition stays until something
// calls NextStep or PrevStep.
bool Holds(const OnboardingStep::Condition& condition)
{
    return condition && condition();
}

}  // namespace

void OnboardingManager::OnCreate()
{
    EntitySaveSystem::SaveManager::AddListener(*this);
}

void OnboardingManager::OnUpdate()
{
    // The step comes first, so a target it sets or clears shows on the compass in the same frame.
    UpdateCurrentStep();
    UpdateCompass();
}

// ---- the runner --------------------------------------------------------------------------------------------

void OnboardingManager::AddStep(OnboardingStep step)
{
    steps_.push_back(std::move(step));
}

void OnboardingManager::NextStep()
{
    // No condition is asked here. From the initial index of -1 there is nothing to exit, and the
    // runner enters step 0.
    ExitCurrentStep();
    ++currentStep_;
    EnterCurrentStep();
}

void OnboardingManager::PrevStep()
{
    // The count covers a whole chain of nested calls: calls 1 to 32 go back, and the 33rd returns
    // here with the index unchanged.
    if (backStepsInChain_ >= kMaxBackStepsPerCall) {
        // Steps keep sending the runner back within one call (each going back re-enters steps, which may send it
        // back again): the current step stays as it is and the next frame tries again.
        if (!warnedBackAndForth_) {
            warnedBackAndForth_ = true;
            eng::log::Error("[OnboardingManager] Step {} keeps sending the tutorial back; it waits for the next frame",
                            currentStep_);
        }
        return;
    }
    ++backStepsInChain_;
    ++backStepDepth_;
    struct Depth {  // the count of one chain of nested calls ends when its outermost call returns
        OnboardingManager& self;
        ~Depth()
        {
            if (--self.backStepDepth_ == 0) {
                self.backStepsInChain_ = 0;
            }
        }
    } depth{*this};
    ExitCurrentStep();
    // At step 0 the index stays 0, so that step is exited and entered again.
    currentStep_ = std::max(0, currentStep_ - 1);
    EnterCurrentStep();
    UpdateCurrentStep();
}

void OnboardingManager::EnterCurrentStep()
{
    while (InRange()) {
        // The step is looked up again after each callback: a callback may append steps (the list never moves
        // them) or move the runner itself.
        const int index = currentStep_;
        Run(steps_[static_cast<std::size_t>(index)].Enter);
        if (currentStep_ != index || !InRange()) {
            return;  // the enter callback moved the runner itself
        }
        // The backward condition is asked first, so it wins when both conditions hold.
        if (Holds(Current().PrevCondition)) {
            PrevStep();
            return;
        }
        if (!Holds(Current().NextCondition)) {
            return;
        }
        // Exit runs even for a step that is passed straight through, so whatever it saves is still
        // saved. If steps 0 and 1 have already met their goals and step 2 has not, the loop enters
        // and exits 0 and 1 and stays in 2. If every step passes, the index ends at StepCount(),
        // which is out of range, and the runner rests.
        Run(Current().Exit);
        ++currentStep_;
    }
}

void OnboardingManager::UpdateCurrentStep()
{
    // Only this update is held back by ignore and complete_; direct calls such as NextStep still
    // move the runner.
    if (!InRange() || ignore || complete_) {
        return;
    }
    Run(Current().Update);
    // The update callback may have moved the runner past the last step. If it moved to another
    // step instead, the conditions below are those of the new one.
    if (!InRange()) {
        return;
    }
    if (Holds(Current().PrevCondition)) {
        PrevStep();
        return;
    }
    if (Holds(Current().NextCondition)) {
        Advance();
    }
}

void OnboardingManager::ExitCurrentStep()
{
    if (InRange()) {
        Run(Current().Exit);
    }
}

void OnboardingManager::Advance()
{
    Run(Current().Exit);
    ++currentStep_;
    EnterCurrentStep();
}

// ---- milestones ---------------------------------------------------------------------------------------------

void OnboardingManager::SetTag(const std::string& tag, bool value)
{
    tags_[tag] = value;
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

bool OnboardingManager::GetTag(std::string_view tag) const
{
    if (complete_) {
        return true;
    }
    auto it = tags_.find(tag);
    return it != tags_.end() && it->second;
}

bool OnboardingManager::HasReachedMilestone(std::string_view milestone) const
{
    // The ignore flag counts here but not in GetTag, which keeps answering with the stored value
    // while the tutorial is switched off.
    return GetTag(milestone) || complete_ || ignore;
}

void OnboardingManager::SetComplete()
{
    complete_ = true;
    // Only tags already stored are changed; one that was never set reads as true through the
    // complete_ check in GetTag.
    for (auto& entry : tags_) {
        entry.second = true;
    }
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

// ---- references ---------------------------------------------------------------------------------------------

void OnboardingManager::AddReference(const std::string& id, eng::GameObject& object)
{
    // Duplicates are kept, and the order of adding decides the index that GetReference takes.
    references_[id].emplace_back(&object);
}

void OnboardingManager::RemoveReference(std::string_view id)
{
    if (auto it = references_.find(id); it != references_.end()) {
        references_.erase(it);
    }
}

void OnboardingManager::RemoveReference(std::string_view id, const eng::GameObject& object)
{
    auto it = references_.find(id);
    if (it == references_.end()) {
        return;
    }
    // Compared by identity: the entry of an object being destroyed may already read as gone.
    std::erase_if(it->second, [&object](const eng::Ref<eng::GameObject>& listed) {
        // Stale entries of other objects under this id go too. The entries behind a removed one
        // move down, so their indices change.
        return listed.IsStale() || listed.Get() == &object;
    });
}

eng::GameObject* OnboardingManager::GetReference(std::string_view id, int index) const
{
    auto it = references_.find(id);
    if (it == references_.end() || index < 0 || index >= static_cast<int>(it->second.size())) {
        return nullptr;
    }
    return it->second[static_cast<std::size_t>(index)].Get();
}

const std::vector<eng::Ref<eng::GameObject>>& OnboardingManager::GetReferences(std::string_view id) const
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::vector<eng::Ref<eng::GameObject>> none;
    auto it = references_.find(id);
    return it != references_.end() ? it->second : none;
}

void OnboardingManager::AddHiddenReference(OnboardingReference& reference)
{
    hiddenReferences_.emplace_back(&reference);
}

// ---- pointers -----------------------------------------------------------------------------------------------

void OnboardingManager::ForgetDeadArrows()
{
    // An arrow is its target's child: a destroyed target takes its arrow along, and the entry goes with them.
    std::erase_if(arrows_, [](const auto& entry) { return !entry.first || !entry.second; });
}

OnboardingArrowController* OnboardingManager::FindArrow(const eng::GameObject& arrowTarget)
{
    ForgetDeadArrows();
    for (const auto& [listedTarget, arrow] : arrows_) {
        if (listedTarget.Get() == &arrowTarget) {
            return arrow.Get();
        }
    }
    return nullptr;
}

OnboardingArrowController* OnboardingManager::GetArrow(eng::GameObject& arrowTarget, const glm::vec3& offset)
{
    if (OnboardingArrowController* existing = FindArrow(arrowTarget)) {
        return existing;
    }
    auto* loader = GetEngine().FindService<eng::data::SceneLoader>();
    if (arrowTemplate.empty() || loader == nullptr) {
        if (!warnedArrowTemplate_) {
            warnedArrowTemplate_ = true;
            eng::log::Warn("[OnboardingManager] No arrow template{}: \"{}\" gets no arrow",
                           loader == nullptr ? " loader" : "", arrowTarget.Name());
        }
        return nullptr;
    }
    eng::GameObject* made = loader->Instantiate(GetEngine(), arrowTemplate);
    if (made == nullptr) {
        return nullptr;  // the loader has said why
    }
    auto* arrow = made->GetComponent<OnboardingArrowController>();
    if (arrow == nullptr) {
        eng::log::Error("[OnboardingManager] Arrow template \"{}\" has no OnboardingArrowController on its root",
                        arrowTemplate);
        // Without the controller the object could not be listed in arrows_, and RemoveArrow would
        // never find it, so it is destroyed at once.
        GetEngine().Destroy(*made);
        return nullptr;
    }
    eng::Transform& transform = made->GetTransform();
    // The world position is set before parenting, and keepWorldPose then holds it there. A target
    // at (3, 0, 5) with an offset of (0, 2.5, 0) puts the arrow at (3, 2.5, 5), however the target
    // is turned.
    transform.SetPosition(arrowTarget.GetTransform().Position() + offset);
    transform.SetLocalScale(glm::vec3(1.0f));
    transform.SetParent(&arrowTarget.GetTransform(), /*keepWorldPose=*/true);
    arrows_.emplace_back(&arrowTarget, arrow);
    return arrow;
}

void OnboardingManager::RemoveArrow(const eng::GameObject* arrowTarget)
{
    if (arrowTarget == nullptr) {
        return;
    }
    ForgetDeadArrows();
    auto it = std::find_if(arrows_.begin(), arrows_.end(),
                           [arrowTarget](const auto& entry) { return entry.first.Get() == arrowTarget; });
    if (it == arrows_.end()) {
        return;
    }
    if (OnboardingArrowController* arrow = it->second.Get()) {
        GetEngine().Destroy(arrow->GetGameObject());
    }
    arrows_.erase(it);
}

void OnboardingManager::UpdateCompass()
{
    eng::GameObject* pointer = compass.Get();
    if (pointer == nullptr) {
        return;
    }
    eng::GameObject* pointedAt = target.Get();
    if (pointedAt == nullptr) {
        if (pointer->ActiveSelf()) {
            pointer->SetActive(false);
        }
        return;
    }
    const glm::vec3 from = pointer->GetTransform().Position();
    const glm::vec3 to = pointedAt->GetTransform().Position();
    const glm::vec3 across(to.x - from.x, 0.0f, to.z - from.z);  // the ground's distance: height is ignored
    // A target 6 m and 8 m away along the two ground axes is 10 m off, which is not above the
    // default limit of 10, so the compass stays hidden even if the target is far higher up.
    const bool show = glm::length(across) > minCompassDistance;
    if (pointer->ActiveSelf() != show) {
        pointer->SetActive(show);
    }
    if (show) {
        // The point looked at has the compass's own height, so the compass turns without tilting
        // up or down.
        pointer->GetTransform().LookAt(from + across);
    }
}

// ---- saving -------------------------------------------------------------------------------------------------

void OnboardingManager::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    saveData.SetSerializedValue(kTagsKey, tags_);
    saveData.SetValue(kCompleteKey, complete_);
    saveData.SetValue(kAnalyticsCurrentStepKey, analyticsCurrentStep_);
}

void OnboardingManager::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    tags_ = saveData.GetSerializedValue(kTagsKey, tags_);
    complete_ = saveData.GetValue(kCompleteKey, complete_);
    analyticsCurrentStep_ = saveData.GetValue(kAnalyticsCurrentStepKey, analyticsCurrentStep_);
    if (complete_) {
        // References that hid their objects when they were made could not know yet that the tutorial is done.
        for (const eng::Ref<OnboardingReference>& hidden : hiddenReferences_) {
            // An object destroyed since it was listed reads as null and is skipped.
            if (OnboardingReference* reference = hidden.Get()) {
                reference->GetGameObject().SetActive(true);
            }
        }
        // Emptied so that a later load does not switch these objects on again. While the tutorial
        // is not complete the list is kept for the next load.
        hiddenReferences_.clear();
    }
    // Gates of the game scene looked at the tags before the save was read: they look again.
    milestoneReached_.Emit();
}
