#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

#include <string>
#include <vector>

namespace eng {
class GameObject;
}
namespace eng::ui {
class Slider;
}

/// The first scene's only job: open the game scene, given by its build index, at the end of the first frame, in
/// place of the current scenes (objects kept across scene loads stay). The background form, with a loading screen
/// and a progress slider, is there for a loading screen that needs it.
class LevelLoader final : public eng::Component {
public:
    int listIndex = 1;                ///< build index of the scene to open
    std::vector<std::string> scenes;  ///< names, for whoever edits the scene; not read
    eng::Ref<eng::GameObject> loadingScreen;
    eng::Ref<eng::ui::Slider> slider;

    template <class V>
    void Describe(V& v)
    {
        v("listIndex", listIndex);
        v("scenes", scenes);
        v("loadingScreen", loadingScreen);
        v("slider", slider);
    }

    /// Opens the scene in the background with its activation held back and shows the loading screen; the slider
    /// shows progress / 0.9 each frame, and the scene activates once the load has reached 0.9.
    void LoadAsynchronously(int sceneIndex);
    void Refresh() {}

protected:
    void OnStart() override;

private:
    eng::Routine LoadAtEndOfFrame();
    eng::Routine LoadInBackground(int sceneIndex);
};
