/*
 * Flies blocks with the collecting, jumping and spending strategies through real engine frames,
 * then checks when a flight lands, what becomes of its block and whether money is credited. Most
 * tests configure a generator from the fixture, call Generate, and pass the returned promise to
 * Watch, whose tally they read between timed runs of the engine. The collect strategy credits the
 * money itself, while jumps and spends leave the balance alone. The last test skips the generator
 * and samples the arc directly at one moment of its path.
 */
#include "engine/scene/Engine.h"
#include "game/player/carrying/CurrencyCollectAnimation.h"
#include "game/player/carrying/ICurrencyCounterView.h"
#include "game/player/carrying/ResourceAnimationExtensions.h"
#include "game/player/carrying/ResourceGeneratorManager.h"
#include "game/player/carrying/ResourceJumpAnimation.h"
#include "game/player/carrying/ResourceNullStackController.h"
#include "game/player/carrying/ResourceSpendAnimation.h"
#include "game/player/carrying/SpendGeneratorAnimation.h"
#include "tests/game/player/carrying/CarryingFixture.h"

#include <gtest/gtest.h>

namespace carrying_test {

/// A currency counter on screen, as the interface's views will be.
class TestCounterView final : public eng::Component, public ICurrencyCounterView {
public:
    // Returns a borrowed pointer: the shared_ptr below keeps the record alive, and the result is
    // null until a test has assigned a currency.
    const IdleFramework::CurrencyData* CounterCurrency() const override { return currency.get(); }
    eng::Component& CounterComponent() override { return *this; }
    std::shared_ptr<IdleFramework::CurrencyData> currency;
};

namespace {

class GeneratorAnimationTest : public CarryingFixture {
protected:
    /// Landings and their visuals, per promise.
    struct Tally {
        int resolved = 0;
        // Reads null before the landing and again once the block has been destroyed, so resolved
        // has to be checked as well to tell the two apart.
        eng::Ref<ResourceController> visual;
    };
    // Turns a promise into something a test can poll. The callback shares ownership of the tally,
    // so a landing that comes late still writes to live memory. It counts rather than sets a flag,
    // so a promise that resolved twice would show as 2.
    std::shared_ptr<Tally> Watch(eng::Promise<eng::Ref<ResourceController>> promise)
    {
        auto tally = std::make_shared<Tally>();
        promise.Then([tally](const eng::Ref<ResourceController>& visual) {
            ++tally->resolved;
            tally->visual = visual;
        });
        return tally;
    }
};

TEST_F(GeneratorAnimationTest, ACollectArcIntoAStackLandsAfterItsDurationResolvesOnceAndCreditsOnce)
{
    auto& generator = MakeGenerator(std::make_shared<CurrencyCollectAnimation>());
    auto& target = Create("Target").AddComponent<ResourceStackController>();
    target.GetTransform().SetPosition({0, 0, 10});
    // Counted once the generator and target exist, so the comparison at the end measures just what
    // the flight itself created and left behind.
    const std::size_t objectsBefore = engine.ObjectCount();
    auto tally = Watch(generator.To(&target).Generate(Amount(5)));

    // The two runs bracket the landing: nothing may have arrived after 0.25 s, and everything must
    // have by 0.35 s.
    RunFor(0.25);
    EXPECT_EQ(tally->resolved, 0);
    EXPECT_EQ(Money(), 0.0);
    RunFor(0.1);
    EXPECT_EQ(tally->resolved, 1);
    EXPECT_EQ(Money(), 5.0);
    EXPECT_EQ(tally->visual.Get(), nullptr);  // destroyed on landing
    // Half a second more gives a second landing or a second credit the chance to show up.
    RunFor(0.5);
    EXPECT_EQ(tally->resolved, 1);
    EXPECT_EQ(Money(), 5.0);
    EXPECT_EQ(engine.ObjectCount(), objectsBefore);  // no visual and no temporary source left behind
}

TEST_F(GeneratorAnimationTest, ACollectArcWhoseTargetStackIsDestroyedMidFlightStillLandsAndCreditsOnce)
{
    auto& generator = MakeGenerator(std::make_shared<CurrencyCollectAnimation>());
    auto& target = Create("Target").AddComponent<ResourceStackController>();
    target.GetTransform().SetPosition({0, 0, 10});
    auto tally = Watch(generator.To(&target).Generate(Amount(5)));
    RunFor(0.15);
    // At 0.15 s the block is still in the air, as the previous test allows no landing before 0.25
    // s. The flight therefore has to finish without its destination, and the money must not be
    // lost with it.
    engine.Destroy(target.GetGameObject());
    RunFor(0.3);
    EXPECT_EQ(tally->resolved, 1);
    EXPECT_EQ(Money(), 5.0);
}

TEST_F(GeneratorAnimationTest, ACollectArcFliesToTheCounterOfItsCurrencyAndSkipsACounterThatIsSwitchedOff)
{
    eng::GameObject& managerObject = Create("Generators");
    auto& counterObject = Create("MoneyCounter");
    counterObject.GetTransform().SetPosition({3, 3, 3});
    counterObject.AddComponent<TestCounterView>().currency = Record("money");
    managerObject.AddComponent<ResourceGeneratorManager>();
    auto& generator = MakeGenerator(std::make_shared<CurrencyCollectAnimation>());
    // With no interval to wait out, a flight starts inside Generate itself, so the checks right
    // after each call already see its effects.
    generator.interval = 0.0f;

    // No target is set with To, so the destination has to be found through the counter whose
    // currency matches the amount.
    auto flying = Watch(generator.Generate(Amount(2)));
    EXPECT_EQ(flying->resolved, 0);
    // The test never adds this component: starting the flight puts a null stack on the counter's
    // object for the block to land in.
    EXPECT_NE(counterObject.GetComponent<ResourceNullStackController>(), nullptr);
    RunFor(0.35);
    EXPECT_EQ(flying->resolved, 1);

    counterObject.SetActive(false);
    auto instant = Watch(generator.Generate(Amount(3)));
    EXPECT_EQ(instant->resolved, 1);  // no counter on screen: it lands at once
    EXPECT_EQ(Money(), 5.0);
}

TEST_F(GeneratorAnimationTest, AnOffScreenCollectIsCreditedAfterItsDurationOfRealTimeEvenWhileTheGameIsFrozen)
{
    auto& generator = MakeGenerator(std::make_shared<CurrencyCollectAnimation>());
    // A hidden flight is not shown, but its credit must still wait for the flight's duration
    // instead of arriving with the call.
    generator.hidden = true;
    auto tally = Watch(generator.Generate(Amount(4)));
    ASSERT_TRUE(engine.GetTime().SetTimeScale(0.0f));
    RunFrames(12);  // 0.2 s
    EXPECT_EQ(Money(), 0.0);
    // Twenty frames in all, about 0.33 s at 60 frames a second. Game time has stood still since
    // the scale went to zero, so a wait measured in game time would never end here.
    RunFrames(8);
    EXPECT_EQ(tally->resolved, 1);
    EXPECT_EQ(Money(), 4.0);
}

TEST_F(GeneratorAnimationTest, AJumpIntoAFullStackStillPlaysAndLeavesTheBlockOutsideTheStack)
{
    auto& generator = MakeGenerator(std::make_shared<ResourceJumpAnimation>());
    auto& target = Create("Target").AddComponent<ResourceStackController>();
    // One slot, filled by the next line, so the arriving block finds no room.
    target.SetSize(1);
    target.Push(MakeBlock());
    auto tally = Watch(generator.To(&target).Generate(Amount(1)));
    RunFor(0.35);
    ASSERT_EQ(tally->resolved, 1);
    ResourceController* block = tally->visual.Get();
    ASSERT_NE(block, nullptr);
    // A null parent means that the block rests at the scene root. The promise still resolves, so a
    // caller can't take a landing as proof that the block was stacked.
    EXPECT_EQ(block->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(target.Contains(*block));
    EXPECT_EQ(Money(), 0.0);  // jumps credit nothing
}

TEST_F(GeneratorAnimationTest, AJumpLandsTheBlockInItsSlotOfTheTargetStack)
{
    auto& generator = MakeGenerator(std::make_shared<ResourceJumpAnimation>());
    auto& target = Create("Target").AddComponent<ResourceStackController>();
    target.GetTransform().SetPosition({2, 0, 0});
    auto tally = Watch(generator.To(&target).Generate(Amount(1)));
    RunFor(0.35);
    ASSERT_EQ(tally->resolved, 1);
    ResourceController* block = tally->visual.Get();
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(target.Contains(*block));
    // The content has its own transform under the block, which the animation may offset. Zero here
    // means no part of that offset is left once the block is in its slot.
    EXPECT_NEAR(glm::length(block->ContentTransform().LocalPosition()), 0.0f, 1e-4f);
}

TEST_F(GeneratorAnimationTest, AJumpWithoutATargetLeavesTheBlockInItsSourceAndNeverResolves)
{
    // Comes before the flight, because the absent target is reported as an error in the log, and
    // the last check looks for that message.
    ExpectErrors();
    auto& generator = MakeGenerator(std::make_shared<ResourceJumpAnimation>());
    auto& source = Create("Source").AddComponent<ResourceStackController>();
    ResourceController& block = MakeBlock(1);
    source.Push(block);
    // Resource makes the generator fly this very block instead of a new one, so the test can check
    // that it never left its source.
    auto tally = Watch(generator.From(&source).Resource(&block).Generate(Amount(1)));
    RunFor(0.5);
    EXPECT_EQ(tally->resolved, 0);
    EXPECT_TRUE(source.Contains(block));
    EXPECT_EQ(block.GetTransform().Parent(), &source.GetTransform());
    EXPECT_TRUE(logs->Contains("Missing required target stack"));
}

TEST_F(GeneratorAnimationTest, ASpendFlightShrinksIntoAPaySinkAndCreditsNothing)
{
    auto& generator = MakeGenerator(std::make_shared<ResourceSpendAnimation>());
    auto& sink = Create("Sink").AddComponent<ResourceNullStackController>();
    auto tally = Watch(generator.To(&sink).Generate(Amount(3)));
    RunFor(0.35);
    ASSERT_EQ(tally->resolved, 1);
    ASSERT_NE(tally->visual.Get(), nullptr);
    // Contains is the check to use for a null stack, because its Count reads zero even while it
    // holds items.
    EXPECT_TRUE(sink.Contains(*tally->visual.Get()));
    // The content shrinks to nothing, but the block itself lives on in the sink, unlike in the
    // spend generator flight tested next.
    EXPECT_NEAR(tally->visual->ContentTransform().LocalScale().x, 0.0f, 1e-4f);
    EXPECT_EQ(Money(), 0.0);
}

TEST_F(GeneratorAnimationTest, ASpendGeneratorFlightDestroysItsBlockOnArrivalAndCreditsNothing)
{
    auto& generator = MakeGenerator(std::make_shared<SpendGeneratorAnimation>());
    auto& target = Create("Target").AddComponent<ResourceStackController>();
    target.GetTransform().SetPosition({0, 0, 5});
    auto tally = Watch(generator.To(&target).Generate(Amount(3)));
    RunFor(0.35);
    EXPECT_EQ(tally->resolved, 1);
    // Since the promise has resolved, null can only mean that the block was destroyed. The target
    // serves as a destination and is never left holding the block.
    EXPECT_EQ(tally->visual.Get(), nullptr);
    EXPECT_TRUE(target.IsEmpty());
    EXPECT_EQ(Money(), 0.0);
}

TEST_F(GeneratorAnimationTest, APieceCreditedByItsFlightIsNotCreditedAgainByTheCallersPerPieceCredit)
{
    auto& generator = MakeGenerator(std::make_shared<CurrencyCollectAnimation>());
    generator.interval = 0.0f;
    auto& target = Create("Target").AddComponent<ResourceStackController>();
    // A total of 25 is above the splitting threshold, so it flies as ten pieces of 2.5 each.
    IdleFramework::CurrencyAmount total = Amount(25);
    int landed = 0;
    generator.To(&target).Generate(total, [&](ResourceController& piece) {
        ++landed;
        // The flight has already credited this piece when the callback asks for it again. If both
        // counted, the balance would end at 50 instead of 25.
        piece.AddAmountToCurrency();
    });
    RunFor(0.4);
    EXPECT_EQ(landed, 10);
    EXPECT_DOUBLE_EQ(Money(), 25.0);
}

TEST_F(GeneratorAnimationTest, TheArcIsOneUnitAboveTheLineAQuarterOfTheWayAtHalfProgress)
{
    eng::GameObject& flyer = Create("Flyer");
    eng::GameObject& from = Create("From");
    eng::GameObject& to = Create("To");
    to.GetTransform().SetPosition({0, 0, 8});
    ResourceAnimationExtensions::AnimateCollectCurrency(flyer.GetTransform(), from.GetTransform(), &to.GetTransform(),
                                                        1.0f, 1.0f, 1.0f, false, false);
    RunFor(0.6 - 1e-6);  // p = (t - 0.3 d) / 0.6 d reaches 0.5
    const glm::vec3 at = flyer.GetTransform().Position();
    // With d = 1, p = (0.6 - 0.3) / 0.6 = 0.5. A quarter of the way along the 8 units is z = 2,
    // which matches p squared, so the block is still gathering speed halfway through.
    EXPECT_NEAR(at.z, 2.0f, 0.15f);
    EXPECT_NEAR(at.y, 1.0f, 0.02f);
}

}  // namespace
}  // namespace carrying_test
