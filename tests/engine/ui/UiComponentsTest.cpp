/*
 * Loads an interface from JSON the way a scene is loaded and checks the resulting components. Load
 * writes an index and one scene into a temporary directory, then hands them to a SceneLoader that
 * uses the registry filled in the constructor. The test covers enum names, references by path,
 * derived layout and values outside their range.
 */
#include "engine/data/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiComponents.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace eng::ui {
namespace {

class UiComponentsTest : public test::UiFixture {
protected:
    UiComponentsTest() { RegisterUiComponents(registry); }

    // Returns false when the index cannot be read or the scene does not load. The loader is a
    // member and so outlives this call.
    bool Load(const std::string& scene)
    {
        std::filesystem::create_directories(temp.Path() / "scenes");
        std::ofstream(temp / "scenes/index.json") << R"({"scenes": ["Main"]})";
        std::ofstream(temp / "scenes/Main.json") << scene;
        loader = std::make_unique<data::SceneLoader>(temp.Path(), registry);
        if (!loader->LoadIndex()) {
            return false;
        }
        loader->Install(engine);
        return engine.LoadSceneNow(0);
    }

    eng::test::TempDir temp;
    data::ComponentRegistry registry;
    std::unique_ptr<data::SceneLoader> loader;
};

TEST_F(UiComponentsTest, LoadsAnInterfaceFromASceneFileWithNamesReferencesAndChecks)
{
    // The scene holds two values out of range, fillAmount 3 and constraintCount 0. Both are
    // reported in the log, yet the load must succeed.
    ExpectErrors();
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "MainCanvas", "layer": "UI", "components": [
            {"type": "eng::ui::Canvas", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [500, 1000]}],
         "children": [
            {"name": "Volume", "layer": "UI", "components": [
                {"type": "eng::ui::RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "sizeDelta": [200, 20]},
                {"type": "eng::ui::Image", "color": [0.2, 0.2, 0.2, 1], "imageType": "Filled", "fillAmount": 3},
                {"type": "eng::ui::Slider", "value": 0.5, "fillRect": "MainCanvas/Volume/Fill"}],
             "children": [{"name": "Fill", "components": [{"type": "eng::ui::RectTransform"}]}]},
            {"name": "Grid", "components": [
                {"type": "eng::ui::GridLayout", "constraint": "FixedColumnCount", "constraintCount": 0,
                 "padding": {"left": 4}, "childAlignment": "MiddleCenter"}]}]}]})"));

    GameObject* volume = engine.Find("MainCanvas/Volume");
    ASSERT_NE(volume, nullptr);
    // The screen is 1000 x 2000 against a reference of 500 x 1000, so both sides give 2.
    EXPECT_FLOAT_EQ(engine.Find("MainCanvas")->GetComponent<Canvas>()->ScaleFactor(), 2.0f);
    auto* slider = volume->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    // The path names a child that the file lists after the slider, so this is a forward reference.
    ASSERT_NE(slider->fillRect.Get(), nullptr);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.5f);  // the fill follows the loaded value
    EXPECT_FLOAT_EQ(volume->GetComponent<Image>()->FillAmount(), 1.0f);
    // 200 x 20 canvas units at a scale of 2.
    EXPECT_EQ(volume->GetComponent<RectTransform>()->ScreenRect().size, glm::vec2(400, 40));

    auto* grid = engine.Find("MainCanvas/Grid")->GetComponent<GridLayout>();
    // The 0 from the file is raised to the smallest usable count, just as fillAmount 3 was lowered
    // to 1.
    EXPECT_EQ(grid->constraintCount, 1);
    EXPECT_EQ(grid->childAlignment, Alignment::MiddleCenter);
    EXPECT_FLOAT_EQ(grid->padding.left, 4.0f);
    // The messages must name the field, so that whoever wrote the scene can find the value.
    EXPECT_TRUE(logs->Contains("constraintCount"));
    EXPECT_TRUE(logs->Contains("fillAmount"));
}

}  // namespace
}  // namespace eng::ui
