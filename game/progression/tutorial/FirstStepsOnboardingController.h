#pragma once

#include "game/progression/tutorial/OnboardingBaseController.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

namespace eng {
class GameObject;
}
class OnboardingManager;

/// The park's first steps for a new player: walk to the first ride's pay area, buy the ride, and collect its
/// riders' fees from its money stack. Each step points at its object (an arrow over it; the compass and the guide
/// line follow it) and saves its milestone when done; a restart builds only the steps whose milestone is not saved
/// yet. The last step also reaches the core loop's milestone, which the park's parts wait for (the queued customers
/// of an earlier session come back only after it).
///
/// The objects are found through the tutorial's references: "FirstRidePlot" (the ride's unlockable),
/// "FirstRidePayArea" (its pay area) and "FirstRideMoneyStack" (its money stack).
class FirstStepsOnboardingController final : public OnboardingBaseController {
public:
    static constexpr const char* kPayAreaReached = "First Ride Pay Area";
    static constexpr const char* kRideBought = "First Ride Bought";
    static constexpr const char* kMoneyCollected = "First Money Collected";
    static constexpr const char* kCoreLoop = "Initial Loop/Core Tutorial";

    static constexpr const char* kPlotId = "FirstRidePlot";
    static constexpr const char* kPayAreaId = "FirstRidePayArea";
    static constexpr const char* kMoneyStackId = "FirstRideMoneyStack";

    glm::vec3 arrowOffset{0.0f, 2.5f, 0.0f};  ///< from a target's position to its arrow, world axes

    template <class V>
    void Describe(V& v)
    {
        v("arrowOffset", arrowOffset);
    }

    /// The milestone of the step running now; empty when none runs.
    const std::string& CurrentMilestone() const { return current_; }

protected:
    void CreateSteps() override;

private:
    struct Spec {
        const char* milestone;
        const char* targetId;
        std::function<bool()> done;
        const char* alsoReached = nullptr;  ///< a milestone reached with this step's own
    };

    void AddPointingStep(Spec spec);
    /// The object registered under `id`, logging once per step when there is none.
    eng::GameObject* Find(const char* id, const char* milestone, bool& warned) const;
    bool PlayerStandsIn(const char* areaId) const;
    bool RideBought() const;
    /// Whether the money stack was seen holding fees and is empty now (the player took them).
    std::function<bool()> MoneyCollected() const;

    std::string current_;
};
