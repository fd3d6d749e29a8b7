#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/GameObject.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/framework/util/SceneSingleton.h"
#include "game/progression/tutorial/OnboardingStep.h"

#include <glm/vec3.hpp>

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class OnboardingArrowController;
class OnboardingReference;

/// The tutorial's runner: a list of steps run one at a time, the saved milestone tags through which the rest of
/// the park asks how far the player has come, the scene objects that tutorial scripts look up by text id, and
/// the pointers (one arrow per target, the compass) that show the player where to go.
///
/// Steps may be appended while a step's own callback runs: the list never moves a step once it is in it.
/// Saved: "tags", "complete", "analyticsCurrentStep".
class OnboardingManager final : public SceneSingleton<OnboardingManager>,
                                public EntitySaveSystem::ISavedEntityListener {
public:
    static constexpr const char* kTagsKey = "tags";
    static constexpr const char* kCompleteKey = "complete";
    static constexpr const char* kAnalyticsCurrentStepKey = "analyticsCurrentStep";
    /// How many times one call may send the runner back before it gives up until the next frame: two steps that
    /// send each other back and forth would otherwise never return.
    static constexpr int kMaxBackStepsPerCall = 32;

    std::string arrowTemplate;            ///< the template each arrow is made from; its root holds the arrow
    eng::Ref<eng::GameObject> compass;    ///< the compass pointer; nothing without it
    float minCompassDistance = 10.0f;     ///< horizontal distance (m) above which the compass shows
    bool ignore = false;                  ///< the tutorial is switched off: nothing updates, every milestone counts
    eng::Ref<eng::GameObject> target;     ///< what the compass and the guide line point at; none when nothing

    template <class V>
    void Describe(V& v)
    {
        v("arrowTemplate", arrowTemplate);
        v("compass", compass);
        v("minCompassDistance", minCompassDistance);
        v("ignore", ignore);
    }

    bool Complete() const { return complete_; }
    int CurrentStep() const { return currentStep_; }
    bool Ignore() const { return ignore; }
    int StepCount() const { return static_cast<int>(steps_.size()); }
    /// The running step number that tutorial analytics report (saved; the scripts count it up).
    int AnalyticsCurrentStep() const { return analyticsCurrentStep_; }
    void SetAnalyticsCurrentStep(int value) { analyticsCurrentStep_ = value; }

    // The runner.
    void AddStep(OnboardingStep step);
    /// Ends the current step (when there is one), moves one forward and enters.
    void NextStep();
    /// Ends the current step, moves one back (not below 0), enters, and updates once.
    void PrevStep();
    /// Enters the current step; passes on through every step whose forward condition already holds.
    void EnterCurrentStep();
    /// The frame's work: the step's update, then its backward condition, then its forward condition.
    void UpdateCurrentStep();
    /// Runs the current step's exit, when the index is inside the list.
    void ExitCurrentStep();
    /// Sets the index without running anything (the tutorial scripts start the list at 0).
    void SetCurrentStep(int index) { currentStep_ = index; }

    // Milestones.
    /// Sets the tag, adding it when absent, and marks the save dirty.
    void SetTag(const std::string& tag, bool value);
    /// True whenever the tutorial is complete; otherwise the stored value (false for a tag never set).
    bool GetTag(std::string_view tag) const;
    /// What every park object asks: the tag is set, or the tutorial is complete or switched off.
    bool HasReachedMilestone(std::string_view milestone) const;
    /// Ends the tutorial for good: every stored tag becomes true; marks the save dirty.
    void SetComplete();
    const std::map<std::string, bool, std::less<>>& Tags() const { return tags_; }
    /// Raised by tutorial scripts after they set a milestone.
    eng::Sink<void()> MilestoneReached() { return milestoneReached_; }
    void RaiseMilestoneReached() { milestoneReached_.Emit(); }

    // Scene references by text id; one object may be listed more than once.
    void AddReference(const std::string& id, eng::GameObject& object);
    void RemoveReference(std::string_view id);
    /// Removes every listing of `object` under `id`; the id stays, its list possibly empty.
    void RemoveReference(std::string_view id, const eng::GameObject& object);
    /// Null when the id is not registered, the index is not below its list's length, or the object is gone.
    eng::GameObject* GetReference(std::string_view id, int index) const;
    template <class T>
    T* GetReference(std::string_view id, int index) const
    {
        eng::GameObject* object = GetReference(id, index);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    template <class T>
    bool TryGetReference(std::string_view id, int index, T*& component) const
    {
        component = GetReference<T>(id, index);
        return component != nullptr;
    }
    /// The id's own list, or an empty one (not stored) for an id not registered.
    const std::vector<eng::Ref<eng::GameObject>>& GetReferences(std::string_view id) const;
    bool HasReferenceId(std::string_view id) const { return references_.contains(id); }
    /// A reference that hid its object at creation, before the saved completion was known: shown again if the
    /// loaded save says the tutorial is complete.
    void AddHiddenReference(OnboardingReference& reference);

    // Pointers.
    void SetTarget(eng::GameObject* newTarget) { target = newTarget; }
    /// The target's arrow, made on the first request at the target's position plus `offset` (world axes) and
    /// moving with the target from then on; later requests ignore the offset. Null when no arrow can be made.
    OnboardingArrowController* GetArrow(eng::GameObject& arrowTarget, const glm::vec3& offset);
    /// Destroys and forgets the target's arrow; nothing for a target without one.
    void RemoveArrow(const eng::GameObject* arrowTarget);
    /// The target's arrow when it has one.
    OnboardingArrowController* FindArrow(const eng::GameObject& arrowTarget);
    /// Shows the compass while the target is farther than minCompassDistance across the ground, turned toward it.
    void UpdateCompass();

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool InRange() const { return currentStep_ >= 0 && currentStep_ < StepCount(); }
    OnboardingStep& Current() { return steps_[static_cast<std::size_t>(currentStep_)]; }
    /// Exit, one forward, enter.
    void Advance();
    void ForgetDeadArrows();

    std::deque<OnboardingStep> steps_;  // a deque: appending never moves a step whose callback is running
    bool complete_ = false;
    int currentStep_ = -1;
    int analyticsCurrentStep_ = 1;
    std::map<std::string, bool, std::less<>> tags_;
    std::map<std::string, std::vector<eng::Ref<eng::GameObject>>, std::less<>> references_;
    std::vector<std::pair<eng::Ref<eng::GameObject>, eng::Ref<OnboardingArrowController>>> arrows_;
    std::vector<eng::Ref<OnboardingReference>> hiddenReferences_;
    eng::Signal<void()> milestoneReached_;
    int backStepDepth_ = 0;     ///< PrevStep calls running now, nested in each other
    int backStepsInChain_ = 0;  ///< PrevStep calls since the outermost running one began
    bool warnedBackAndForth_ = false;
    bool warnedArrowTemplate_ = false;
};
