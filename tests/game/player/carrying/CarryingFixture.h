#pragma once

#include "engine/scene/Engine.h"
#include "game/player/carrying/ResourceController.h"
#include "game/player/carrying/ResourceGenerator.h"
#include "game/player/carrying/ResourceType.h"
#include "game/player/carrying/ResourceTypes.h"
#include "tests/game/framework/economy/EconomyFixture.h"

#include <memory>
#include <string>

namespace carrying_test {

/// The economy with its four currencies, the resource kinds money and wood (no templates: tests make blocks with
/// a factory), and helpers for blocks, stacks and generators.
class CarryingFixture : public economy_test::EconomyFixture {
protected:
    CarryingFixture()
    {
        BuildEconomy();
        money = ResourceTypes::Of(engine).Add(ResourceType{"money", "money", "", "", ""});
        wood = ResourceTypes::Of(engine).Add(ResourceType{"wood", "wood", "", "", ""});
    }

    double Money() const { return currencies[0]->Amount(); }
    double Wood() const { return currencies[1]->Amount(); }

    IdleFramework::CurrencyAmount Amount(double value, const std::string& id = "money")
    {
        return IdleFramework::CurrencyAmount(Record(id), value);
    }

    /// A block with a model child, standing for `value` of money.
    ResourceController& MakeBlock(double value = 1.0, const std::string& name = "Block")
    {
        eng::GameObject& object = Create(name);
        eng::GameObject& model = Create("Model", &object.GetTransform());
        auto& block = object.AddComponent<ResourceController>();
        block.content = &model;
        block.resourceType = money;
        block.SetAmount(Amount(value));
        ++blocksMade;
        return block;
    }

    /// A generator whose factory makes money blocks.
    template <class Animation>
    ResourceGenerator& MakeGenerator(std::shared_ptr<Animation> animation, const std::string& name = "Generator")
    {
        eng::GameObject& object = Create(name);
        auto& generator = object.AddComponent<ResourceGenerator>();
        generator.animation = std::move(animation);
        generator.ResourceType(money).CreateInstance([this] { return &MakeBlock(0.0, "Piece"); });
        return generator;
    }

    std::shared_ptr<ResourceType> money;
    std::shared_ptr<ResourceType> wood;
    int blocksMade = 0;
};

}  // namespace carrying_test
