/*
 * Drives the tap-to-fast-forward component with scripted touches and keys and reads the outcome
 * from the manager's fast-forward state. The fixture installs a system in the input phase that
 * runs at most one stored step per frame, so each Frame call stands for one frame of player input.
 */
#include "game/framework/economy/IdleManager.h"
#include "game/framework/economy/TapToFastForward.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/vec2.hpp>

namespace economy_test {

class TapToFastForwardTest : public eng::test::SceneFixture {
protected:
    TapToFastForwardTest()
    {
        manager = &Create("Economy").AddComponent<IdleFramework::IdleManager>();
        Create("Tap").AddComponent<IdleFramework::TapToFastForward>();
        engine.AddSystem(eng::FramePhase::Input, [this] {
            if (nextInput_) {
                nextInput_(engine.GetInput());
                // Dropped after one use, so that a later RunFrames does not repeat the press or
                // release.
                nextInput_ = nullptr;
            }
        });
    }

    /// Runs one frame whose input phase does `input`.
    void Frame(std::function<void(eng::Input&)> input)
    {
        nextInput_ = std::move(input);
        RunFrames(1);
    }

    IdleFramework::IdleManager* manager = nullptr;

private:
    std::function<void(eng::Input&)> nextInput_;
};

TEST_F(TapToFastForwardTest, AStillTapFastForwardsForItsTimeout)
{
    Frame([](eng::Input& in) { in.PressTouch(0, {300, 400}); });
    Frame([](eng::Input& in) { in.ReleaseTouch(0); });
    EXPECT_FALSE(manager->FastForward());  // the tap time counts from the next frame on
    RunFrames(1);
    EXPECT_TRUE(manager->FastForward());
    // Long enough for the tap's timeout to run out.
    RunFor(0.3);
    EXPECT_FALSE(manager->FastForward());
}

TEST_F(TapToFastForwardTest, ATapThatMovesDoesNotFastForward)
{
    Frame([](eng::Input& in) { in.PressTouch(0, {300, 400}); });
    // The same touch id at a new position is a drag, here by 40 along x, so the release that
    // follows must not count as a tap.
    Frame([](eng::Input& in) { in.PressTouch(0, {340, 400}); });
    Frame([](eng::Input& in) { in.ReleaseTouch(0); });
    // Two frames, as a tap would take effect in the frame after the release and not in the release
    // frame itself.
    RunFrames(2);
    EXPECT_FALSE(manager->FastForward());
}

TEST_F(TapToFastForwardTest, TheFastForwardKeyFastForwardsWhileHeld)
{
    Frame([](eng::Input& in) { in.SetKey(eng::Key::FastForward, true); });
    EXPECT_TRUE(manager->FastForward());
    RunFrames(10);  // input keeps what it was set to until changed
    EXPECT_TRUE(manager->FastForward());
    Frame([](eng::Input& in) { in.SetKey(eng::Key::FastForward, false); });
    EXPECT_FALSE(manager->FastForward()) << "off in the frame it is let go: no tap time was started";

    Frame([](eng::Input& in) { in.SetKey(eng::Key::Down, true); });
    EXPECT_FALSE(manager->FastForward()) << "the walking keys do not fast-forward";
}

}  // namespace economy_test
