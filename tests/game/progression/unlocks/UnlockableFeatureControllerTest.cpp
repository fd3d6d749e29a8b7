/*
 * Drives a feature that watches park objects and swaps a closed look for an open one, depending on
 * whether one (Or) or all (And) of them are unlocked. The fixture builds two unlockables for each
 * test, and MakeFeature wraps a feature around chosen ones and routes its change signal into a
 * counter. The tests then unlock, switch off or destroy watched objects and run frames before
 * reading the new result, since an unlock does not reach the feature within the same call.
 */
#include "game/progression/unlocks/UnlockableController.h"
#include "game/progression/unlocks/UnlockableFeatureController.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace unlockable_feature_test {

using Mode = UnlockableFeatureController::SelectionMode;

/// Two free park objects (nothing to pay, so they unlock only when told) and a feature that watches them.
class UnlockableFeatureControllerTest : public eng::test::SceneFixture {
protected:
    UnlockableFeatureControllerTest()
    {
        eng::Engine::Batch batch(engine);
        first = &Create("First").AddComponent<UnlockableController>();
        second = &Create("Second").AddComponent<UnlockableController>();
    }

    UnlockableFeatureController& MakeFeature(Mode mode, std::vector<eng::Ref<UnlockableController>> watched)
    {
        // The batch stays open until the function returns, so the mode, the watched list, the
        // looks and the listener are all set inside it, before a test runs its first frame.
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = Create("Feature");
        closedLook = &Create("Closed", &object.GetTransform());
        openLook = &Create("Open", &object.GetTransform());
        auto& feature = object.AddComponent<UnlockableFeatureController>();
        feature.mode = mode;
        feature.unlockables = std::move(watched);
        feature.lockedState = closedLook;
        feature.unlockedState = openLook;
        changed_ = feature.onChange().Connect([this] { ++changes; });
        return feature;
    }
    // Both looks are checked, so a feature showing both or neither fails this and ShowsClosed
    // alike.
    bool ShowsOpen() const { return openLook->ActiveSelf() && !closedLook->ActiveSelf(); }
    bool ShowsClosed() const { return !openLook->ActiveSelf() && closedLook->ActiveSelf(); }

    UnlockableController* first = nullptr;
    UnlockableController* second = nullptr;
    eng::GameObject* closedLook = nullptr;
    eng::GameObject* openLook = nullptr;
    int changes = 0;

private:
    eng::ScopedConnection changed_;
};

TEST_F(UnlockableFeatureControllerTest, OrOpensWithOneBoughtObjectAndAndNeedsThemAll)
{
    struct Row {
        Mode mode;
        bool firstActive;
        bool open;
    };
    const std::vector<Row> rows = {
        {Mode::Or, true, true},
        {Mode::And, true, false},
        {Mode::Or, false, false},  // a bought object that is switched off does not count
    };
    first->Unlock();
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        first->GetGameObject().SetActive(row.firstActive);
        // Zeroed before the feature exists, so a change raised by its first evaluation counts: 1
        // for a row that opens, 0 for one that stays closed.
        changes = 0;
        auto& feature = MakeFeature(row.mode, {first, second});
        RunFrames(1);
        EXPECT_EQ(feature.Unlocked(), row.open);
        EXPECT_EQ(row.open ? ShowsOpen() : ShowsClosed(), true);
        EXPECT_EQ(changes, row.open ? 1 : 0);
        engine.Destroy(feature.GetGameObject());
    }
}

TEST_F(UnlockableFeatureControllerTest, BuyingTheLastWatchedObjectOpensOnTheNextFrameWithOneChange)
{
    auto& feature = MakeFeature(Mode::And, {first, second});
    first->Unlock();
    RunFrames(2);
    ASSERT_TRUE(ShowsClosed());

    second->Unlock();
    EXPECT_TRUE(ShowsClosed()) << "the unlocking object's own listeners go first";
    EXPECT_FALSE(feature.Unlocked());
    RunFrames(1);
    EXPECT_TRUE(ShowsOpen());
    EXPECT_TRUE(feature.Unlocked());
    // The extra frames show that an open feature does not raise the change again.
    RunFrames(3);
    EXPECT_EQ(changes, 1);
}

TEST_F(UnlockableFeatureControllerTest, AnEmptyEntryLeavesTheResultAndTheLooksAsTheyWere)
{
    // Or mode with an unlocked first object would normally open; the null entry alone keeps the
    // result false.
    auto& authoredEmpty = MakeFeature(Mode::Or, {first, nullptr});
    first->Unlock();
    RunFrames(2);
    EXPECT_FALSE(authoredEmpty.Unlocked());
    EXPECT_TRUE(ShowsClosed()) << "as authored, with the open look hidden at creation";
    engine.Destroy(authoredEmpty.GetGameObject());

    second->Unlock();
    auto& feature = MakeFeature(Mode::And, {first, second});
    RunFrames(1);
    ASSERT_TRUE(ShowsOpen());
    // The watched reference now finds no object, so the evaluation on enabling works with one
    // unlocked entry and one empty one, and has to keep the earlier true.
    engine.Destroy(second->GetGameObject());
    feature.GetGameObject().SetActive(false);
    feature.GetGameObject().SetActive(true);  // enabling evaluates again
    RunFrames(1);
    EXPECT_TRUE(feature.Unlocked());
    EXPECT_TRUE(ShowsOpen());
    EXPECT_EQ(changes, 1);
}

}  // namespace unlockable_feature_test
