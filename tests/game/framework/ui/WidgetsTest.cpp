/*
 * Checks a grid that sizes its cells from its width, a tab strip that shows one page at a time,
 * and a currency counter whose icon pops when the amount changes. The tabs and the counter are
 * assembled inside an engine batch, so their references are set before it ends. The counter's
 * tests then change the amount through SetAmount and run time forward to follow the pop.
 */
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/ui/CurrencyView.h"
#include "game/framework/ui/GridLayoutResizer.h"
#include "game/framework/ui/TabButtonController.h"
#include "game/framework/ui/TabsController.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ui_test {

class WidgetsTest : public eng::test::SceneFixture {};

TEST_F(WidgetsTest, GridCellsShareTheWidthLeftByMarginsAndSpacing)
{
    eng::GameObject& object = Create("Grid");
    auto& rect = object.AddComponent<eng::ui::RectTransform>();
    rect.sizeDelta = {480.0f, 600.0f};
    auto& grid = object.AddComponent<eng::ui::GridLayout>();
    grid.padding.left = 10.0f;
    grid.padding.right = 10.0f;
    grid.spacing = {20.0f, 5.0f};
    grid.constraint = eng::ui::GridConstraint::FixedColumnCount;
    grid.constraintCount = 3;
    auto& resizer = object.AddComponent<GridLayoutResizer>();
    // Margins take 10 + 10 and the two gaps between three columns take 2 x 20, so 480 - 60 = 420
    // is left, or 140 for each column. The height equals the width until a ratio is set.
    EXPECT_FLOAT_EQ(grid.cellSize.x, 140.0f);
    EXPECT_FLOAT_EQ(grid.cellSize.y, 140.0f);

    resizer.SetCellAspectRatio(1.5f);
    // The height is the width times the ratio: 140 x 1.5 = 210.
    EXPECT_FLOAT_EQ(grid.cellSize.y, 210.0f);

    rect.sizeDelta.x = 720.0f;  // followed in the next layout pass
    // Calling the layout step directly avoids running a frame. The new width gives (720 - 60) / 3
    // = 220.
    resizer.SetLayout(eng::ui::Axis::Horizontal);
    EXPECT_FLOAT_EQ(grid.cellSize.x, 220.0f);
}

TEST_F(WidgetsTest, SelectingTheThirdTabShowsOnlyTheThirdPageAndSwitchesTheOtherTabsOff)
{
    TabsController* tabs = nullptr;
    std::vector<eng::ui::Toggle*> toggles;
    eng::GameObject* pages = nullptr;
    {
        eng::Engine::Batch batch(engine);  // built together, as a template is
        eng::GameObject& root = Create("Tabs");
        eng::GameObject& strip = Create("Strip", &root.GetTransform());
        pages = &Create("Pages", &root.GetTransform());
        tabs = &root.AddComponent<TabsController>();
        tabs->tabs = &strip;
        tabs->content = pages;
        for (int i = 0; i < 3; ++i) {
            eng::GameObject& tab = Create("Tab", &strip.GetTransform());
            toggles.push_back(&tab.AddComponent<eng::ui::Toggle>());
            tab.AddComponent<TabButtonController>().toggle = toggles.back();
            // Tabs and pages are matched by their position among their siblings, so each pass of
            // the loop adds one of both.
            Create("Page", &pages->GetTransform());
        }
        // Called once all the tabs exist, so that the controller's list holds all three.
        tabs->UpdateButtons();
    }
    RunFrames(1);
    ASSERT_EQ(tabs->buttons.size(), 3u);
    auto shown = [&] {
        std::vector<bool> active;
        for (eng::Transform* page : pages->GetTransform().Children()) {
            active.push_back(page->GetGameObject().ActiveSelf());
        }
        return active;
    };
    // The first page is shown without any click.
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(toggles[1]->IsOn());

    toggles[2]->Click();
    EXPECT_EQ(tabs->selectedIndex, 2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
}

/// A money counter with autoHide, its icon, label and content.
class CurrencyViewTest : public eng::test::SceneFixture {
protected:
    CurrencyViewTest()
    {
        record->icon = "money";
        eng::Engine::Batch batch(engine);  // built together, as a template is
        eng::GameObject& object = Create("Money");
        eng::GameObject& content = Create("Content", &object.GetTransform());
        view = &object.AddComponent<CurrencyView>();
        view->currency = record;
        view->autoHide = true;
        view->content = &content;
        view->icon = &Create("Icon", &content.GetTransform()).AddComponent<eng::ui::Image>();
        view->label = &Create("Amount", &content.GetTransform()).AddComponent<eng::ui::Label>();
    }
    void SetAmount(double amount)
    {
        record->amount = amount;
        record->isDirty = true;
        // The view has to react within this call, because the tests read its label straight
        // afterwards without running a frame. The amount and the flag are therefore set first.
        record->Validate();
    }
    // Gives the view one frame before a test changes the amount.
    void SetUp() override { RunFrames(1); }
    float IconScale() const { return view->icon->GetTransform().LocalScale().x; }

    std::shared_ptr<IdleFramework::CurrencyData> record = std::make_shared<IdleFramework::CurrencyData>();
    CurrencyView* view = nullptr;
};

TEST_F(CurrencyViewTest, StaysQuietUntilTheFirstRiseThenPopsOnEveryChange)
{
    EXPECT_FALSE(view->content->ActiveSelf());

    SetAmount(2.5);
    EXPECT_TRUE(view->content->ActiveSelf());
    EXPECT_EQ(view->label->text, "2") << "halves go to the even neighbour";
    EXPECT_EQ(view->icon->sprite, "money");
    RunFor(0.1);
    EXPECT_FLOAT_EQ(IconScale(), 1.0f) << "the first rise does not pop";

    // The pop takes up to 0.4 s. The icon is enlarged at 0.1 s, the label has changed by 0.2 s,
    // and the scale is back to 1 at the end. The amount 3.5 rounds to its even neighbour, 4.
    SetAmount(3.5);
    EXPECT_EQ(view->label->text, "2") << "the label changes when the pop is at its height";
    RunFor(0.1);
    EXPECT_GT(IconScale(), 1.0f);
    RunFor(0.1);
    EXPECT_EQ(view->label->text, "4");
    RunFor(0.2);
    EXPECT_FLOAT_EQ(IconScale(), 1.0f);
}

TEST_F(CurrencyViewTest, AfterDisablingAndEnablingItStillPops)
{
    SetAmount(5.0);
    view->SetEnabled(false);
    // Enabling must take up the record's changes again without treating the next one as a first
    // rise, which would not pop.
    view->SetEnabled(true);
    SetAmount(6.0);
    RunFor(0.1);
    EXPECT_GT(IconScale(), 1.0f);
    RunFor(0.3);
    EXPECT_EQ(view->label->text, "6");
}

}  // namespace ui_test
