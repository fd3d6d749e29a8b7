// The resource kinds and block templates the game ships load cleanly with the carrying components registered.
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderComponents.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/economy/EconomyRecords.h"
#include "game/player/carrying/CarryingComponents.h"
#include "game/player/carrying/CollectibleController.h"
#include "game/player/carrying/ResourceController.h"
#include "game/player/carrying/ResourceType.h"
#include "game/player/carrying/ResourceTypes.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace carrying_test {
namespace {

// Loads the shipped economy and resource records, then instantiates the block of each resource
// kind through the scene loader and follows it to its pick-up. The two record registries hang off
// the engine, while the component registry belongs to the test and must know the component types
// before a template is instantiated. The loader gathers the problems it meets over the whole run,
// and these are reported at the end.
class ResourceTemplatesTest : public eng::test::SceneFixture {};

TEST_F(ResourceTemplatesTest, EveryKindHasABlockAndAPickUpThatLoadWithTheirAmount)
{
    const std::filesystem::path data = QUORVALE_DATA_DIR;
    ASSERT_TRUE(IdleFramework::EconomyRecords::Of(engine).Load(data / "records"));
    ASSERT_TRUE(ResourceTypes::Of(engine).Load(data / "records"));
    eng::data::ComponentRegistry registry;
    eng::RegisterRenderComponents(registry);
    registry.Register<eng::Rigidbody>();
    registry.Register<eng::BoxCollider>();
    RegisterCarryingComponents(registry);
    eng::data::SceneLoader loader(data, registry);

    // The four currencies, and food: an item the player carries to a store, counted, never spent or picked up.
    ASSERT_EQ(ResourceTypes::Of(engine).All().size(), 5u);
    for (const auto& kind : ResourceTypes::Of(engine).All()) {
        // Adds the kind's id to each failure in the loop body, which would otherwise not tell
        // which kind broke.
        SCOPED_TRACE(kind->id);
        eng::GameObject* blockObject = loader.Instantiate(engine, kind->block);
        ASSERT_NE(blockObject, nullptr);
        auto* block = blockObject->GetComponent<ResourceController>();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->resourceType, kind);
        EXPECT_NE(block->content.Get(), nullptr);
        // A kind without a collectible has no currency either: its block must still carry an
        // amount of 1, and there is no pick-up to load.
        if (kind->collectible.empty()) {
            EXPECT_EQ(block->Amount().GetCurrencyData(), nullptr);
            EXPECT_EQ(block->Amount().Value(), 1.0);
            continue;
        }
        ASSERT_NE(block->Amount().GetCurrencyData(), nullptr);
        // The block's amount must lead back to the currency with the same id as its kind, so the
        // two sets of records have to agree on ids.
        EXPECT_EQ(block->Amount().GetCurrencyData()->Id(), kind->id);

        eng::GameObject* pickUpObject = loader.Instantiate(engine, kind->collectible);
        ASSERT_NE(pickUpObject, nullptr);
        auto* pickUp = pickUpObject->GetComponent<CollectibleController>();
        ASSERT_NE(pickUp, nullptr);
        ASSERT_NE(pickUp->resource.Get(), nullptr);
        EXPECT_EQ(pickUp->resource->resourceType, kind);
    }
    // A template can instantiate and still have left problems with the loader, so each finding
    // becomes a failure of its own, printed in full.
    for (const auto& found : loader.Found().Items()) {
        ADD_FAILURE() << found.ToString();
    }
}

}  // namespace
}  // namespace carrying_test
