/*
 * Opens a scene by build index, either directly at the end of the first frame or through a routine
 * that polls a background load once per frame.
 */
#include "game/framework/stage/LevelLoader.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"

#include <algorithm>

void LevelLoader::OnStart()
{
    StartRoutine(LoadAtEndOfFrame());
}

eng::Routine LevelLoader::LoadAtEndOfFrame()
{
    co_await eng::WaitEndOfFrame();
    GetEngine().LoadScene(listIndex);  // an index outside the build list is logged by the engine
}

void LevelLoader::LoadAsynchronously(int sceneIndex)
{
    StartRoutine(LoadInBackground(sceneIndex));
}

eng::Routine LevelLoader::LoadInBackground(int sceneIndex)
{
    std::shared_ptr<eng::AsyncSceneLoad> load = GetEngine().LoadSceneAsync(sceneIndex);
    // Leaves before the loading screen is shown, so a load that did not start cannot leave it up.
    if (load == nullptr) {
        co_return;
    }
    load->allowSceneActivation = false;
    if (eng::GameObject* screen = loadingScreen.Get()) {
        screen->SetActive(true);
    }
    while (!load->isDone) {
        // A load at 0.45 shows as 0.5, and 0.9 already fills the slider.
        const float progress = std::clamp(load->progress / 0.9f, 0.0f, 1.0f);
        if (eng::ui::Slider* bar = slider.Get()) {
            bar->SetValue(progress);
        }
        if (load->progress >= 0.9f) {
            load->allowSceneActivation = true;
        }
        co_await eng::NextFrame();
    }
}
