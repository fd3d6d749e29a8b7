#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <initializer_list>

class GameManager;
class OnboardingManager;

/// Base of every tutorial script: at start, unless the tutorial is already complete, it has the script build its
/// steps (CreateSteps) and starts the runner on the first of them.
class OnboardingBaseController : public eng::Component {
public:
    /// The tutorial's runner, taken when the script is made; null when the scene has none.
    OnboardingManager* manager() const { return manager_.Get(); }
    /// The game manager, or null.
    static GameManager* game();

    /// Switches the object of each listed component on or off.
    static void ToggleAll(bool active, std::initializer_list<eng::Component*> components);
    static void Toggle(bool active, std::initializer_list<eng::Component*> components)
    {
        ToggleAll(active, components);
    }

protected:
    OnboardingBaseController() = default;

    /// Appends the script's steps to the manager's list; the base appends none.
    virtual void CreateSteps() {}

    // Closed to overrides so that no script can forget to take the manager or to start the list.
    void OnCreate() final;
    void OnStart() final;

private:
    eng::Ref<OnboardingManager> manager_;
};
