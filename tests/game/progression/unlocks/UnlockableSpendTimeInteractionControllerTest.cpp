// The timer pay area: one table-sized step of every currency per time-out, the coin loop while it may pay, and the
// state callback the balloons listen to.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/framework/audio/SoundManager.h"
#include "game/progression/unlocks/UnlockableSpendTimeInteractionController.h"
#include "tests/game/progression/unlocks/UnlockAreaFixture.h"

#include <gtest/gtest.h>

#include <string_view>
#include <type_traits>

namespace unlock_areas_test {

/// Gives a sound manager its coin loop clip, as the scene's "_coinSoundLoop" does.
struct CoinLoopSetter {
    std::shared_ptr<const eng::AudioClip> clip;
    template <class T>
    void operator()(std::string_view name, T& field)
    {
        if constexpr (std::is_same_v<T, std::shared_ptr<const eng::AudioClip>>) {
            if (name == "_coinSoundLoop") {
                field = clip;
            }
        }
    }
};

namespace {

class UnlockableSpendTimeInteractionControllerTest : public UnlockAreaFixture {
protected:
    UnlockableSpendTimeInteractionControllerTest()
    {
        currencies[0]->SetAmount(100);
        currencies[1]->SetAmount(100);
        auto& sound = Create("Sound").AddComponent<SoundManager>();
        CoinLoopSetter setter{std::make_shared<eng::AudioClip>("coin_loop", 8000, std::vector<float>(800, 0.0f))};
        sound.Describe(setter);
    }
};

TEST_F(UnlockableSpendTimeInteractionControllerTest, PaysOneStepPerTimeOutWithTheCoinLoopPlayingWhileItMayPay)
{
    auto [area, unlockable] = MakeArea<UnlockableSpendTimeInteractionController>({{"money", 50}, {"wood", 10}});
    unlockable->SetRemaining(1, 0.0);  // the wood is paid off already
    std::vector<std::pair<std::string, double>> paid;
    eng::ScopedConnection spends =
        unlockable->OnSpend().Connect([&](UnlockableController&, const CurrencyAmountEventArgs& e) {
            paid.emplace_back(e.amount.GetCurrencyData()->Id(), e.amount.Value());
        });
    int transactionEnds = 0;
    eng::ScopedConnection ends =
        unlockable->OnTransactionEnd().Connect([&](UnlockableController&) { ++transactionEnds; });
    std::vector<InteractionState> states;
    eng::ScopedConnection events = area->InteractionEvent().Connect(
        [&](InteractionController&, InteractionState state) { states.push_back(state); });
    TestPlayer player = MakePlayer();
    RunFrames(1);

    player.Walk({1.0f, 0.0f, 0.0f});
    player.MoveTo(glm::vec3(0.0f));
    RunFor(0.5);
    EXPECT_EQ(area->AudioSource(), nullptr);  // not while walking in

    player.StandStill();
    RunFor(1.1);
    ASSERT_NE(area->AudioSource(), nullptr);
    eng::Ref<eng::GameObject> loop(&area->AudioSource()->GetGameObject());
    // money: 50 remain, a step of 20; wood: nothing remains, a payment of 0 that still counts as one.
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0], (std::pair<std::string, double>{"money", 20}));
    EXPECT_EQ(paid[1], (std::pair<std::string, double>{"wood", 0}));
    EXPECT_EQ(unlockable->Deltas()[0], 20.0);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), InteractionState::Interacting);

    player.MoveTo(kOutside);
    RunFrames(3);
    EXPECT_EQ(transactionEnds, 1);
    EXPECT_EQ(states.back(), InteractionState::None);
    EXPECT_EQ(area->AudioSource(), nullptr);
    EXPECT_EQ(loop.Get(), nullptr);  // the loop's object went with it
    EXPECT_EQ(Money(), 80.0);
}

}  // namespace
}  // namespace unlock_areas_test
