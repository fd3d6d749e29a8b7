/*
 * Checks that a toggle keeps its value, its check mark and its change event in step. The fixture
 * links the check image as the toggle's graphic and records raised values, so silent and notified
 * changes can be told apart.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng::ui {
namespace {

class ToggleTest : public test::UiFixture {
protected:
    ToggleTest()
    {
        toggle.graphic = &check;
        changes_ = toggle.OnValueChanged().Connect([this](bool on) { changes.push_back(on); });
    }

    GameObject& canvas = MakeCanvas("Canvas");
    Toggle& toggle = MakeElement<Toggle>("Haptics", canvas.GetTransform(), {0, 0}, {100, 100});
    Image& check = MakeElement<Image>("Check", toggle.GetTransform(), {0, 0}, {100, 100});
    std::vector<bool> changes;

private:
    ScopedConnection changes_;
};

TEST_F(ToggleTest, RaisesItsChangeOnlyWhenTheValueChangesAndNotifyIsSet)
{
    // A new toggle starts on, and the sequence below depends on it.
    ASSERT_TRUE(toggle.IsOn());
    toggle.SetIsOn(true);  // same value: nothing
    toggle.SetIsOn(false);
    toggle.SetIsOnWithoutNotify(true);
    toggle.SetIsOn(false, /*notify=*/false);
    toggle.SetIsOn(true);

    // The two silent calls go to on and back to off, so the last call is a real change and is
    // recorded.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(toggle.IsOn());
}

TEST_F(ToggleTest, ShowsItsCheckMarkExactlyWhileOnAlsoWithoutNotify)
{
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check.Enabled());
    toggle.SetIsOn(true);
    EXPECT_TRUE(check.Enabled());
}

TEST_F(ToggleTest, AClickFlipsItUnlessAGroupAboveMakesItNonInteractable)
{
    EXPECT_TRUE(toggle.Click());
    EXPECT_FALSE(toggle.IsOn());

    // The group sits on the canvas, above the toggle, and still makes it refuse the click without
    // a change or an event.
    canvas.AddComponent<CanvasGroup>().interactable = false;
    EXPECT_FALSE(toggle.Click());
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(changes, (std::vector<bool>{false}));
}

}  // namespace
}  // namespace eng::ui
