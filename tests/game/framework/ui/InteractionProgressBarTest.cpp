// The shipped progress bar of timed areas, seen by a camera that looks down on the park as the follow camera does.
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameScenario.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace interaction_progress_bar_test {

class InteractionProgressBarTest : public eng::test::GameScenario {};

TEST_F(InteractionProgressBarTest, TheBarFacesTheCameraSoItIsNotSquashedWhereverTheCameraLooksFrom)
{
    CopyShipped({"start_order.json", "records"});
    CopyShippedTemplates({"InteractionProgressBar"});
    WriteGameScene(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 22, -15], "rotation": [56, 0, 0],
         "components": [{"type": "eng::Camera", "fieldOfView": 55}]},
        {"name": "Timer Area", "position": [3, 0, 2], "children": [{"template": "InteractionProgressBar"}]}]})");
    ASSERT_TRUE(Boot());
    eng::Engine& engine = App().GetEngine();
    engine.GetInput().SetScreenSize({540, 960});
    engine.RunFrames(2);
    eng::GameObject* bar = engine.Find("Timer Area/Progress Bar");
    ASSERT_NE(bar, nullptr);
    const eng::Camera* camera = eng::Camera::Main(engine);
    ASSERT_NE(camera, nullptr);

    // Readable from the front: the canvas looks the way the camera looks.
    EXPECT_GT(glm::dot(bar->GetTransform().Forward(), camera->GetTransform().Forward()), 0.98f);
    // On the screen the bar keeps its authored proportions (160 by 24), not foreshortened by the camera's tilt.
    const auto* rect = bar->GetComponent<eng::ui::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const std::array<glm::vec3, 4> corners = rect->WorldCorners();
    auto onScreen = [&](int i) { return glm::vec2(camera->WorldToScreenPoint(corners[static_cast<std::size_t>(i)])); };
    const float width = glm::length(onScreen(2) - onScreen(1));
    const float height = glm::length(onScreen(0) - onScreen(1));
    ASSERT_GT(height, 0.0f);
    EXPECT_NEAR(width / height, 160.0f / 24.0f, 0.25f);
    // And left stays left: the text and the fill run the right way round.
    EXPECT_LT(onScreen(1).x, onScreen(2).x);
    App().Quit();
}

}  // namespace interaction_progress_bar_test
