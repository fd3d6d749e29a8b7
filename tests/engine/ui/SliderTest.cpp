/*
 * Checks how a slider turns requested values and touches into a stored value, a change event and
 * the anchors of its fill and handle. The fixture records raised values in changes, so a test can
 * tell a silent update from a notified one. The drag test sends touches through an EventSystem,
 * while the others call the setters directly.
 */
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace eng::ui {
namespace {

class SliderTest : public test::UiFixture {
protected:
    SliderTest()
    {
        changes_ = slider.OnValueChanged().Connect([this](float v) { changes.push_back(v); });
    }

    // Initialised in this order: the slider is built under the canvas, and the constructor body
    // then connects to the finished slider.
    GameObject& canvas = MakeCanvas("Canvas");
    Slider& slider = MakeElement<Slider>("Volume", canvas.GetTransform(), {100, 100}, {400, 40});
    std::vector<float> changes;

private:
    ScopedConnection changes_;
};

TEST_F(SliderTest, ClampsToItsLimitsAndRoundsToWholeNumbers)
{
    struct Row {
        const char* what;
        float minValue, maxValue;
        bool wholeNumbers;
        float set;
        float expected;
    };
    // In the last row 2.6 rounds to 3, which is above 2.5, so the expected value is 2, the largest
    // whole number within the limits.
    const Row rows[] = {
        {"inside", 0, 1, false, 0.25f, 0.25f},
        {"below", 0, 1, false, -3, 0},
        {"above", 0, 1, false, 7, 1},
        {"limits given the other way round", 10, 2, false, 20, 10},
        {"whole numbers round", 0, 10, true, 3.6f, 4},
        {"whole numbers stay inside", 0.5f, 2.5f, true, 2.6f, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        slider.minValue = row.minValue;
        slider.maxValue = row.maxValue;
        slider.wholeNumbers = row.wholeNumbers;
        slider.SetValueWithoutNotify(row.set);
        EXPECT_FLOAT_EQ(slider.Value(), row.expected);
    }
    // The last row left whole numbers on and limits of 0.5 to 2.5, under which 0.5 could not be
    // held as set.
    slider.minValue = 0;
    slider.maxValue = 1;
    slider.wholeNumbers = false;
    slider.SetValue(0.5f);
    // NaN compares false with both limits, so plain comparisons would not catch it; the old value
    // must stay.
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
}

TEST_F(SliderTest, RaisesItsChangeOnlyForANewValueAndMovesItsFillAndHandle)
{
    RectTransform& fill = MakeRect("Fill", slider.GetTransform(), {0, 0}, {0, 0});
    RectTransform& handle = MakeRect("Handle", slider.GetTransform(), {0, 0}, {0, 0});
    slider.fillRect = &fill;
    slider.handleRect = &handle;

    slider.SetValue(0.75f);
    slider.SetValue(0.75f);
    slider.SetValue(5.0f);  // clamped to 1
    slider.SetValue(9.0f);  // still 1: no change
    slider.SetValueWithoutNotify(0.25f);

    EXPECT_EQ(changes, (std::vector<float>{0.75f, 1.0f}));
    // The silent 0.25 is missing from changes yet moves the visuals. The fill grows by its right
    // anchor, while the handle has both anchors on the value.
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(handle.anchorMin.x, 0.25f);
    EXPECT_FLOAT_EQ(handle.anchorMax.x, 0.25f);
}

TEST_F(SliderTest, FollowsAFingerDraggedAlongIt)
{
    Create("EventSystem").AddComponent<EventSystem>();
    slider.GetGameObject().AddComponent<Image>();  // the track, which catches the touch
    // The slider runs from x = 100 to 500, so 200 gives (200 - 100) / 400 = 0.25.
    Press({200, 120});                             // a quarter of the way along
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    // The finger went down on the slider, so the drag keeps steering it from outside and the value
    // stops at the limit.
    Frame([](Input& input) { input.PressTouch(0, {900, 300}); });  // past the end and off the slider
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    Release();
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.0f}));
}

}  // namespace
}  // namespace eng::ui
