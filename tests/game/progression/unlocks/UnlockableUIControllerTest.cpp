// The world-space cost labels: layout by currency count, the half-second count toward each new remaining cost,
// and labels whose data leaves them nothing to show.
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/progression/unlocks/AttractionUnlockableUIController.h"
#include "game/progression/unlocks/UnlockableUIController.h"
#include "tests/game/progression/unlocks/UnlockAreaFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace unlock_areas_test {
namespace {

class UnlockableUIControllerTest : public UnlockAreaFixture {
protected:
    UnlockableUIControllerTest()
    {
        // Each currency is filled well above the payments made here, so a payment is limited by
        // the price and not by the player's money.
        for (auto* currency : currencies) {
            currency->SetAmount(1000);
        }
    }

    /// A layout of `count` labels, each an icon, an amount and a check mark.
    UnlockableUIController::CostUI MakeLayout(eng::GameObject& parent, int count)
    {
        UnlockableUIController::CostUI layout;
        eng::GameObject& state = Create("Layout " + std::to_string(count), &parent.GetTransform());
        layout.state = &state;
        for (int i = 0; i < count; ++i) {
            eng::GameObject& row = Create("Cost " + std::to_string(i), &state.GetTransform());
            UnlockableUIController::Cost cost;
            cost.icon = &Create("Icon", &row.GetTransform()).AddComponent<eng::ui::Image>();
            cost.label = &Create("Amount", &row.GetTransform()).AddComponent<eng::ui::Label>();
            cost.check = &Create("Check", &row.GetTransform());
            layout.costs.push_back(cost);
        }
        return layout;
    }

    /// An unlockable of `price` with labels below it: one layout per entry of `layoutSizes`, in order.
    template <class Labels = UnlockableUIController>
    Labels& MakeLabels(const Price& price, const std::vector<int>& layoutSizes, bool payable = true)
    {
        // Price, payability and layouts are all set within this batch, before the test runs the
        // first frame.
        eng::Engine::Batch batch(engine);
        eng::GameObject& root = Create("Plot");
        // Overwritten by each call, so in a test with several label sets `unlockable` belongs to
        // the last one made.
        unlockable = &AddUnlockable(root, price);
        unlockable->unlockable = payable;
        eng::GameObject& object = Create("Labels", &root.GetTransform());
        auto& labels = object.AddComponent<Labels>();
        for (int size : layoutSizes) {
            labels.costUIs.push_back(MakeLayout(object, size));
        }
        return labels;
    }

    static std::string Text(const UnlockableUIController& labels, int layout, int index)
    {
        return labels.costUIs[layout].costs[index].label->text;
    }
    static double Shown(const UnlockableUIController& labels, int layout, int index)
    {
        // std::stod stops at the first character it cannot read, so "2.5K" would come back as 2.5.
        // Use this only for amounts small enough to be shown without a suffix.
        return std::stod(Text(labels, layout, index));
    }
    static bool Active(const eng::Ref<eng::GameObject>& object) { return object->ActiveSelf(); }

    bool Warned(std::string_view part) const
    {
        for (const auto& line : logs->Lines()) {
            if (line.level == eng::log::Level::Warn && line.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    TestUnlockable* unlockable = nullptr;
};

TEST_F(UnlockableUIControllerTest, ShowsTheLayoutForThePricesCurrencyCountWithEachCurrencysIconAndAmount)
{
    auto& two = MakeLabels({{"money", 100}, {"wood", 50}}, {1, 2});
    RunFrames(1);
    EXPECT_FALSE(Active(two.costUIs[0].state));
    EXPECT_TRUE(Active(two.costUIs[1].state));
    EXPECT_EQ(two.costUIs[1].costs[0].icon->sprite, "money");
    EXPECT_EQ(two.costUIs[1].costs[1].icon->sprite, "wood");
    EXPECT_EQ(Text(two, 1, 0), "100");
    EXPECT_EQ(Text(two, 1, 1), "50");
    EXPECT_FALSE(Active(two.costUIs[1].costs[0].check));

    // The same two layouts with a single currency: now the first is shown and the second hidden.
    auto& one = MakeLabels({{"wood", 2500}}, {1, 2});
    RunFrames(1);
    EXPECT_TRUE(Active(one.costUIs[0].state));
    EXPECT_FALSE(Active(one.costUIs[1].state));
    EXPECT_EQ(Text(one, 0, 0), "2.5K");
}

TEST_F(UnlockableUIControllerTest, CountsDownOverHalfASecondAndAnInterruptionGoesOnFromTheValueShown)
{
    auto& labels = MakeLabels({{"money", 100}}, {1});
    RunFrames(1);
    unlockable->TryPayAmount(40.0f);
    EXPECT_EQ(Text(labels, 0, 0), "100");  // the first frame of a count shows where it starts
    EXPECT_TRUE(labels.IsCounting(0));

    // Half of the half-second count from 100 to 60. The bounds are strict but wide, so the curve
    // of the count is left open.
    RunFor(0.25);
    const double halfway = Shown(labels, 0, 0);
    EXPECT_GT(halfway, 60.0);
    EXPECT_LT(halfway, 100.0);

    unlockable->TryPayAmount(20.0f);  // 40 remain now
    // Read before another frame runs, so this is the new count's starting value; the slack of 2
    // lets it differ slightly from the one read above.
    const double restart = Shown(labels, 0, 0);
    EXPECT_LE(restart, halfway + 2.0);  // from the value on show, not from 100 nor from 60
    EXPECT_GT(restart, 60.0);

    // The second count began at 0.25 s and ends at 0.75 s. This reaches 0.65 s, when the first
    // count would have been over since 0.5 s.
    RunFor(0.4);  // past the first count's end, not the second's
    EXPECT_TRUE(labels.IsCounting(0));
    EXPECT_GT(Shown(labels, 0, 0), 40.0);
    EXPECT_LT(Shown(labels, 0, 0), 60.0);

    RunFor(0.15);
    EXPECT_FALSE(labels.IsCounting(0));
    EXPECT_EQ(Text(labels, 0, 0), "40");
    EXPECT_EQ(labels.currencyCosts[0].Value(), 40.0);
}

TEST_F(UnlockableUIControllerTest, EachLabelCountsOnItsOwnAndAnInterruptedCountNeverReportsShown)
{
    // Two currencies select the layout at index 1, so the checks read layout 1, while SetValue
    // takes the index of the label within it.
    auto& labels = MakeLabels({{"money", 100}, {"wood", 50}}, {1, 2});
    RunFrames(1);
    auto first = labels.SetValue(60, 0, false);
    ASSERT_TRUE(first.has_value());
    RunFor(0.25);
    auto second = labels.SetValue(20, 1, false);
    ASSERT_TRUE(second.has_value());
    // The first count has now run 0.55 s and is over; the second has run 0.3 s and still has 0.2 s
    // to go.
    RunFor(0.3);
    EXPECT_TRUE(first->IsResolved());
    EXPECT_EQ(Text(labels, 1, 0), "60");
    EXPECT_TRUE(labels.IsCounting(1));
    EXPECT_GT(Shown(labels, 1, 1), 20.0);

    // This count is cut off before a frame passes: the next call sets the same label at once,
    // which its true argument asks for, and returns a promise already resolved.
    auto interrupted = labels.SetValue(0, 0, false);
    ASSERT_TRUE(interrupted.has_value());
    auto instead = labels.SetValue(0, 0, true);
    ASSERT_TRUE(instead.has_value());
    EXPECT_TRUE(instead->IsResolved());
    RunFor(0.25);
    EXPECT_TRUE(second->IsResolved());
    EXPECT_EQ(Text(labels, 1, 1), "20");
    // The replaced count's promise stays pending even though the label reached the same value, so
    // work chained to it does not run. Only the promise of the call that took over resolves.
    EXPECT_TRUE(interrupted->IsPending());
    // Paid off: the check instead of the amount.
    EXPECT_TRUE(Active(labels.costUIs[1].costs[0].check));
    EXPECT_FALSE(labels.costUIs[1].costs[0].label->GetGameObject().ActiveSelf());
}

TEST_F(UnlockableUIControllerTest, APriceWithoutAMatchingLayoutOrLabelIsSkippedWithAWarning)
{
    // A price of one currency with no layouts at all, which must warn rather than index into an
    // empty list.
    MakeLabels({{"money", 100}}, {});
    auto& many = MakeLabels({{"money", 100}, {"wood", 5}, {"iron", 5}}, {1, 2});
    // The layout is picked by its position, currency count less one, not by its number of labels.
    // Two currencies therefore select the second layout, which has only label 0.
    auto& shortLayout = MakeLabels({{"money", 100}, {"wood", 5}}, {1, 1});
    RunFrames(1);
    // This pays the unlockable of `shortLayout`, the last one made, so its money label counts from
    // 100 to 99.
    unlockable->TryPayAmount(1.0f);
    RunFor(0.6);
    EXPECT_TRUE(Warned("no layout for a price of 1 currencies (0 layouts)"));
    EXPECT_TRUE(Warned("no layout for a price of 3 currencies (2 layouts)"));
    EXPECT_FALSE(Active(many.costUIs[0].state));
    EXPECT_FALSE(Active(many.costUIs[1].state));
    EXPECT_TRUE(Warned("layout 1 has no label 1"));
    EXPECT_EQ(Text(shortLayout, 1, 0), "99");  // the label that exists still counts
}

TEST_F(UnlockableUIControllerTest, ALabelWithoutAnUnlockableAboveItShowsNothing)
{
    auto& labels = Create("Stray Labels").AddComponent<UnlockableUIController>();
    labels.costUIs.push_back(MakeLayout(labels.GetGameObject(), 1));
    RunFrames(2);
    EXPECT_EQ(labels.Unlockable(), nullptr);
    // Without an unlockable the result is an empty optional, not a promise that stays pending, so
    // callers must test it before use.
    EXPECT_FALSE(labels.SetValue(10, 0, false).has_value());
    EXPECT_TRUE(Warned("has no UnlockableController"));
}

TEST_F(UnlockableUIControllerTest, DisablingTheLabelsEndsTheirCountAndWhileDisabledNoneStarts)
{
    auto& labels = MakeLabels({{"money", 100}}, {1});
    RunFrames(1);
    ASSERT_TRUE(labels.SetValue(60, 0, false).has_value());
    RunFor(0.1);
    ASSERT_TRUE(labels.IsCounting(0));

    labels.SetEnabled(false);
    // The count ends in the disabling call itself, with no frame in between.
    EXPECT_FALSE(labels.IsCounting(0));
    auto whileDisabled = labels.SetValue(40, 0, false);
    // While disabled, a call still returns a promise, but it starts no count and the promise stays
    // pending.
    ASSERT_TRUE(whileDisabled.has_value());
    EXPECT_FALSE(labels.IsCounting(0));
    EXPECT_TRUE(whileDisabled->IsPending());

    labels.SetEnabled(true);
    // Enabling alone is not relied on to resume anything; a new call starts a normal count, which
    // runs to its end and resolves.
    auto again = labels.SetValue(20, 0, false);
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(labels.IsCounting(0));
    RunFor(0.6);
    EXPECT_TRUE(again->IsResolved());
    EXPECT_FALSE(labels.IsCounting(0));
    EXPECT_EQ(Text(labels, 0, 0), "20");
}

TEST_F(UnlockableUIControllerTest, ARideThatMayNotBePaidForShowsOnlyItsCleanToBuildSign)
{
    // Ride layouts begin at two currencies, one later than the plain labels, so a price of two
    // uses index 0 and a price of three would use index 1.
    auto& ride = MakeLabels<AttractionUnlockableUIController>({{"money", 300}, {"wood", 20}}, {2, 3}, false);
    ride.cleanToBuild = &Create("Clean To Build", &ride.GetTransform());
    RunFrames(1);
    // A direct update must not bring the cost layouts back while the ride may not be paid for.
    ride.UpdateState(300, 0);
    EXPECT_TRUE(Active(ride.cleanToBuild));
    EXPECT_FALSE(Active(ride.costUIs[0].state));
    EXPECT_FALSE(Active(ride.costUIs[1].state));

    // The sign gives way to the costs within this call; no frame is run before the checks.
    unlockable->Unlockable(true);
    EXPECT_FALSE(Active(ride.cleanToBuild));
    EXPECT_TRUE(Active(ride.costUIs[0].state));  // two currencies: the first ride layout
    EXPECT_EQ(Text(ride, 0, 0), "300");
    EXPECT_EQ(Text(ride, 0, 1), "20");
}

TEST_F(UnlockableUIControllerTest, ARideLabelForASingleCurrencyIsSkippedWithAWarning)
{
    // One currency lies below the first ride layout, so the lookup must warn and leave the
    // two-label layout hidden instead of filling half of it.
    auto& ride = MakeLabels<AttractionUnlockableUIController>({{"money", 300}}, {2});
    RunFrames(1);
    unlockable->TryPayAmount(10.0f);
    RunFor(0.6);
    EXPECT_TRUE(Warned("no layout for a price of 1 currencies"));
    EXPECT_FALSE(Active(ride.costUIs[0].state));
}

}  // namespace
}  // namespace unlock_areas_test
