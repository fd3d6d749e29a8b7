/*
 * Covers how modifiers turn a level into a value, how that value is applied, and how changes
 * travel to what depends on them: from an upgrade to its modifier, from a product's base and
 * modifiers to its price, and from a level or upgrade to the objects a visual shows. Tests with
 * linked components build them in a batch inside braces, so the batch has ended before the first
 * expectation, and keep pointers outside to drive them. Where a derived value depends on a field
 * changed by hand, the test calls Validate or OnUpgrade to bring it up to date.
 */
#include "game/framework/economy/LevelController.h"
#include "game/framework/economy/LevelModifierController.h"
#include "game/framework/economy/ProductController.h"
#include "game/framework/economy/StaticModifierController.h"
#include "game/framework/economy/UpgradeController.h"
#include "game/framework/economy/UpgradeModifierController.h"
#include "game/framework/economy/VisualLevelController.h"
#include "game/framework/economy/VisualUpgradeController.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace economy_test {

using IdleFramework::IncreaseMethod;
using IdleFramework::LevelController;
using IdleFramework::LevelModifierController;
using IdleFramework::ModifierType;
using IdleFramework::UpgradeController;
using IdleFramework::UpgradeModifierController;

class ModifierControllerTest : public eng::test::SceneFixture {};

TEST_F(ModifierControllerTest, GrowsByItsRuleWithinItsBounds)
{
    struct Row {
        const char* name;
        IncreaseMethod method;
        float increase;
        float min;
        float max;
        std::vector<float> values;  ///< at levels 0, 1, 2, ...
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Value adds the increase once per level: 10 + 2 x 5 = 20, cut to 18 by the cap. Percent
    // multiplies per level, so 1.5 gives 10 x 1.5 x 1.5 = 22.5; -0.5 halves each time, and 1.25 at
    // level 3 is lifted to the minimum of 2. A percent of 0 leaves the base as it is, and Curve
    // gives 0.
    const std::vector<Row> rows = {
        {"Value", IncreaseMethod::Value, 5, -inf, inf, {10, 15, 20}},
        {"Value capped", IncreaseMethod::Value, 5, -inf, 18, {10, 15, 18}},
        {"Percent factor", IncreaseMethod::Percent, 1.5f, -inf, inf, {10, 15, 22.5f}},
        {"Percent shrinking", IncreaseMethod::Percent, -0.5f, 2, inf, {10, 5, 2.5f, 2, 2}},
        {"Percent of nothing", IncreaseMethod::Percent, 0, -inf, inf, {10, 10, 10}},
        {"Curve", IncreaseMethod::Curve, 5, -inf, inf, {0, 0}},
    };
    auto& modifier = Create().AddComponent<LevelModifierController>();
    for (const Row& row : rows) {
        // One component serves all rows, so each row sets every field; a bound left from the row
        // before could change the next result.
        modifier.baseModifier = 10;
        modifier.increaseMethod = row.method;
        modifier.modifierIncrease = row.increase;
        modifier.minModifier = row.min;
        modifier.maxModifier = row.max;
        for (std::size_t level = 0; level < row.values.size(); ++level) {
            EXPECT_FLOAT_EQ(modifier.GetModifierAtLevel(static_cast<int>(level)), row.values[level])
                << row.name << " at level " << level;
        }
    }
}

TEST_F(ModifierControllerTest, AppliesByAddingOrMultiplyingOnlyWhileUnlocked)
{
    auto& modifier = Create().AddComponent<LevelModifierController>();
    modifier.type = ModifierType::Add;
    modifier.baseModifier = 5;
    modifier.modifierIncrease = 0;
    modifier.Validate();  // no level followed: level 1
    EXPECT_FLOAT_EQ(modifier.Apply(100), 105);
    modifier.type = ModifierType::Multiply;
    EXPECT_FLOAT_EQ(modifier.Apply(100), 500);
    modifier.unlocked = false;
    EXPECT_FLOAT_EQ(modifier.Apply(100), 100);

    auto& fixed = Create().AddComponent<IdleFramework::StaticModifierController>();
    fixed.modifier = 3;
    fixed.type = ModifierType::Add;
    EXPECT_FLOAT_EQ(fixed.Apply(100), 103);
    EXPECT_FLOAT_EQ(fixed.GetModifierAtLevel(40), 3);
}

TEST_F(ModifierControllerTest, AnUpgradeModifierFollowsItsUpgradesLevelAndUnlock)
{
    UpgradeController* base = nullptr;
    UpgradeController* upgrade = nullptr;
    UpgradeModifierController* modifier = nullptr;
    {
        eng::Engine::Batch batch(engine);
        base = &Create("Base").AddComponent<UpgradeController>();
        base->level = 2;
        upgrade = &Create("Upgrade").AddComponent<UpgradeController>();
        upgrade->baseUpgrade = base;
        upgrade->inheritLevel = true;
        upgrade->unlocksAtBaseUpgradeLevel = 3;
        modifier = &Create("Modifier").AddComponent<UpgradeModifierController>();
        modifier->upgrade = upgrade;
        modifier->unlocksWithUpgrade = true;
        modifier->baseModifier = 1;
        modifier->modifierIncrease = 0.5f;
    }
    // 1 + 2 x 0.5 = 2, with the base's level 2 added to the upgrade's own 0. The base has yet to
    // reach 3, so the modifier is locked and Apply returns its input.
    EXPECT_FLOAT_EQ(modifier->CurrentModifier(), 2.0f);  // level 2, inherited
    EXPECT_FALSE(modifier->Unlocked());
    EXPECT_FLOAT_EQ(modifier->Apply(10), 10);

    upgrade->LevelUp(1);  // blocked by the lock: nothing changes
    base->LevelUp(1);
    // The base at 3 opens the lock and the value becomes 1 + 3 x 0.5 = 2.5; had the refused
    // LevelUp counted, it would be 3.
    EXPECT_TRUE(modifier->Unlocked());
    EXPECT_FLOAT_EQ(modifier->CurrentModifier(), 2.5f);
    upgrade->LevelUp(1);
    EXPECT_FLOAT_EQ(modifier->CurrentModifier(), 3.0f);

    // The upgrade's own level is 1 and the base adds 3, so leaving the base out takes the value
    // from 3 to 1 + 0.5 = 1.5.
    modifier->useRelativeLevel = true;
    modifier->OnUpgrade();
    EXPECT_FLOAT_EQ(modifier->CurrentModifier(), 1.5f);  // the own level only
}

TEST_F(ModifierControllerTest, AProductPricesFromItsBaseThroughItsModifiersInOrder)
{
    IdleFramework::ProductController* base = nullptr;
    IdleFramework::ProductController* product = nullptr;
    IdleFramework::StaticModifierController* add = nullptr;
    IdleFramework::StaticModifierController* twice = nullptr;
    {
        eng::Engine::Batch batch(engine);
        base = &Create("Base").AddComponent<IdleFramework::ProductController>();
        base->basePrice = 40;
        add = &Create("Add").AddComponent<IdleFramework::StaticModifierController>();
        add->type = ModifierType::Add;
        add->modifier = 10;
        twice = &Create("Twice").AddComponent<IdleFramework::StaticModifierController>();
        twice->modifier = 2;
        product = &Create("Product").AddComponent<IdleFramework::ProductController>();
        product->baseProduct = base;
        product->baseProductIncreaseMethod = IncreaseMethod::Percent;
        product->baseProductIncrease = 1.5f;
        product->priceModifiers = {eng::Ref<IdleFramework::ModifierController>(add),
                                   eng::Ref<IdleFramework::ModifierController>(twice)};
    }
    // 40 x 1.5 gives the base price of 60. The modifiers run in list order; the other way round
    // the price would be 60 x 2 + 10 = 130.
    EXPECT_FLOAT_EQ(product->CurrentBasePrice(), 60);
    EXPECT_FLOAT_EQ(product->CurrentPrice(), 140);  // (60 + 10) x 2

    product->RemovePriceModifier(*add);
    twice->modifier = 3;
    twice->Validate();  // no longer followed through `add`, still through `twice`
    EXPECT_FLOAT_EQ(product->CurrentPrice(), 180);
    // Clearing stops the product from following `twice` but does not reprice it, so 60 x 3 = 180
    // stands until the base changes; then 100 x 1.5 = 150 applies with no modifiers left.
    product->ClearPriceModifiers();
    twice->modifier = 4;
    twice->Validate();
    EXPECT_FLOAT_EQ(product->CurrentPrice(), 180);
    base->basePrice = 100;
    base->Validate();
    EXPECT_FLOAT_EQ(product->CurrentPrice(), 150);
}

TEST_F(ModifierControllerTest, AVisualShowsItsObjectsWithinItsLevelRange)
{
    LevelController* level = nullptr;
    IdleFramework::VisualLevelController* visual = nullptr;
    eng::GameObject* shown = nullptr;
    {
        eng::Engine::Batch batch(engine);
        level = &Create("Level").AddComponent<LevelController>();
        shown = &Create("Statue");
        visual = &Create("Visual").AddComponent<IdleFramework::VisualLevelController>();
        visual->level = level;
        visual->minLevel = 2;
        visual->maxLevel = 4;
        visual->objects = {eng::Ref<eng::GameObject>(shown)};
    }
    std::vector<bool> seen;
    for (int i = 0; i <= 5; ++i) {
        // Read before the level moves on, so entry i is the state at level i, and entry 0 the
        // state the batch left behind. Both ends of the range 2 to 4 count as inside.
        seen.push_back(shown->ActiveSelf());
        level->SetLevel(i + 1);
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true, true, true, false}));

    visual->SetEnabled(false);  // no longer following
    // Level 3 lies within the range, so the statue would appear if the disabled visual still
    // followed the level.
    level->SetLevel(3);
    EXPECT_FALSE(shown->ActiveSelf());
}

TEST_F(ModifierControllerTest, AnUpgradeVisualMovesToItsNewUpgrade)
{
    UpgradeController* first = nullptr;
    UpgradeController* second = nullptr;
    IdleFramework::VisualUpgradeController* visual = nullptr;
    eng::GameObject* shown = nullptr;
    {
        eng::Engine::Batch batch(engine);
        first = &Create("First").AddComponent<UpgradeController>();
        second = &Create("Second").AddComponent<UpgradeController>();
        shown = &Create("Sign");
        visual = &Create("Visual").AddComponent<IdleFramework::VisualUpgradeController>();
        visual->upgrade = first;
        visual->minLevel = 1;
        visual->objects = {eng::Ref<eng::GameObject>(shown)};
    }
    EXPECT_FALSE(shown->ActiveSelf());
    visual->SetUpgrade(second);
    // The old upgrade reaches the minimum level of 1 and must have no effect, since the visual now
    // follows `second`.
    first->LevelUp(1);
    EXPECT_FALSE(shown->ActiveSelf());
    second->LevelUp(1);
    EXPECT_TRUE(shown->ActiveSelf());
}

}  // namespace economy_test
