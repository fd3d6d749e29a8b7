/*
 * Exercises the manager's lookups by position, id and record, and the speed it derives from its
 * modifiers. Each test builds as many currencies as it needs through the fixture, and the later
 * ones add upgrades or speed modifiers directly to the manager's public lists. Scaled times and
 * delays are called without naming a manager, yet they follow the speed of the one in the scene.
 */
#include "game/framework/economy/IdleManager.h"
#include "game/framework/economy/UpgradeController.h"
#include "game/framework/economy/UpgradeData.h"
#include "game/framework/economy/UpgradeModifierController.h"
#include "tests/game/framework/economy/EconomyFixture.h"

#include <gtest/gtest.h>

namespace economy_test {

using IdleFramework::CurrencyController;
using IdleFramework::IdleManager;

class IdleManagerTest : public EconomyFixture {};

TEST_F(IdleManagerTest, NamesTheCurrenciesByPosition)
{
    BuildEconomy();
    EXPECT_EQ(IdleManager::Instance(), manager);
    EXPECT_EQ(manager->MainCurrency(), currencies[0]);
    EXPECT_EQ(manager->GlassCurrency(), currencies[3]);
    manager->AddWood(3);
    manager->AddIron(4);
    manager->AddGlass(5);
    manager->AddMoney(6);
    EXPECT_EQ(manager->CurrentWood(), 3.0);
    EXPECT_EQ(manager->CurrentIron(), 4.0);
    EXPECT_EQ(manager->CurrentGlass(), 5.0);
    EXPECT_TRUE(manager->HasEnoughMoney(6));
    EXPECT_FALSE(manager->HasEnoughMoney(6.01));
    EXPECT_EQ(manager->GetCurrency("iron"), currencies[2]);
    EXPECT_EQ(manager->GetCurrency(*Record("glass")), currencies[3]);
    EXPECT_EQ(manager->GetCurrency("gold"), nullptr);
}

TEST_F(IdleManagerTest, APositionWithoutACurrencyGivesNothing)
{
    BuildEconomy(1);
    EXPECT_EQ(manager->WoodCurrency(), nullptr);
    EXPECT_EQ(manager->CurrentWood(), 0.0);
    EXPECT_EQ(manager->GetCurrency(*Record("wood")), nullptr);
    // Reading the missing position gave null or 0 above; adding to it is reported in the log with
    // its position, 1 for wood.
    manager->AddWood(5);
    EXPECT_TRUE(logs->Contains("No currency at position 1"));
}

TEST_F(IdleManagerTest, FindsAnUpgradeByItsRecordId)
{
    BuildEconomy(1);
    auto& upgrade = Create("Speed").AddComponent<IdleFramework::UpgradeController>();
    upgrade.upgradeData = records->AddUpgrade("player_speed");
    auto& anonymous = Create("Other").AddComponent<IdleFramework::UpgradeController>();
    // The upgrade without a record comes first, so the search has to pass over it to reach the
    // match.
    manager->upgrades = {eng::Ref<IdleFramework::UpgradeController>(anonymous),
                         eng::Ref<IdleFramework::UpgradeController>(upgrade)};
    IdleFramework::UpgradeController* found = nullptr;
    EXPECT_TRUE(manager->TryGetUpgrade("player_speed", found));
    EXPECT_EQ(found, &upgrade);
    EXPECT_FALSE(manager->TryGetUpgrade("capacity", found));
    // A miss clears the out parameter, which still held the earlier hit.
    EXPECT_EQ(found, nullptr);
}

TEST_F(IdleManagerTest, TheSpeedMultiplierIsCappedAndFastForwardReplacesIt)
{
    BuildEconomy(1);
    auto addModifier = [&](float value) {
        auto& modifier = Create("Speed").AddComponent<IdleFramework::UpgradeModifierController>();
        modifier.baseModifier = value;
        modifier.modifierIncrease = 0;
        modifier.Validate();
        manager->speedMultipliers.emplace_back(modifier);
        return &modifier;
    };
    addModifier(3);
    EXPECT_FLOAT_EQ(manager->GetCurrentSpeedMultiplier(), 3.0f);
    IdleFramework::UpgradeModifierController* four = addModifier(4);
    EXPECT_FLOAT_EQ(manager->GetCurrentSpeedMultiplier(), 10.0f);  // 12 capped
    EXPECT_FLOAT_EQ(manager->CurrentSpeed(), 10.0f);

    manager->maxAnimationSpeedMultiplier = 20;
    manager->fastForwardSpeedMultiplier = 5;
    // With the cap at 20 the speed is 3 x 4 = 12. Time is multiplied, 2 x 12 x 0.5 = 12, and delay
    // divided, 24 / (12 x 4) = 0.5.
    EXPECT_FLOAT_EQ(IdleFramework::Extensions::ScaledTime(2.0f, 0.5f), 12.0f);
    EXPECT_FLOAT_EQ(IdleFramework::Extensions::ScaledDelay(24.0f, four), 0.5f);
    manager->SetFastForward(true);
    // Fast-forward takes the place of the product even when it is slower, 5 instead of 12; a null
    // modifier then counts as 1, giving 2 x 5 = 10.
    EXPECT_FLOAT_EQ(manager->CurrentSpeed(), 5.0f);
    EXPECT_FLOAT_EQ(IdleFramework::Extensions::ScaledTime(2.0f, nullptr), 10.0f);
}

}  // namespace economy_test
