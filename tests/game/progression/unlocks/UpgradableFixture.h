#pragma once

#include "engine/scene/Engine.h"
#include "game/framework/economy/CurrencyAmount.h"
#include "game/framework/economy/EconomyEnums.h"
#include "game/framework/economy/UpgradeController.h"
#include "game/framework/economy/UpgradeData.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntity.h"
#include "game/progression/unlocks/UpgradableController.h"
#include "tests/game/framework/economy/EconomyFixture.h"

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

namespace upgradable_test {

/// A level-up as the park's upgradables do it: up to `maxLevel` levels, each advancing the upgrade, then the base
/// announcement, the next level's price and a dirty mark.
class TestUpgradable : public UpgradableController {
public:
    int maxLevel = 3;

    bool CanUpgrade() const override
    {
        const IdleFramework::UpgradeController* upgrade = UpgradeController();
        return upgrade != nullptr && upgrade->Level() < maxLevel;
    }
    void LevelUp() override
    {
        if (!CanUpgrade()) {
            return;
        }
        UpgradeController()->LevelUp(1);
        UpgradableController::LevelUp();
        ResetCosts();
        EntitySaveSystem::SaveManager::SetDirty(*this, false);
    }
    void SetRemaining(std::size_t index, double value) { currentCosts_.at(index).SetValue(value); }
};

/// The economy with one priced upgrade, "ride_seats": money 100 and wood 0 at level 0, 50 more money per level.
/// `Base` is an economy fixture (the plain one, or one with players and pay areas).
template <class Base>
class UpgradableFixtureOf : public Base {
protected:
    using Price = std::vector<std::pair<const char*, double>>;

    UpgradableFixtureOf() { seatsRecord = this->records->AddUpgrade("ride_seats", "Seats", "seat"); }

    IdleFramework::UpgradeController::UpgradePrice Prices(const Price& entries)
    {
        IdleFramework::UpgradeController::UpgradePrice price;
        for (const auto& [currency, value] : entries) {
            price.AddPrice(IdleFramework::CurrencyAmount(this->Record(currency), value));
        }
        return price;
    }

    /// The economy (unless the base built it) and its upgrade, built together as the game scene builds them.
    void BuildUpgradeEconomy(Price base = {{"money", 100}, {"wood", 0}}, Price increase = {{"money", 50}, {"wood", 0}})
    {
        if (this->manager == nullptr) {
            this->BuildEconomy();
        }
        eng::Engine::Batch batch(this->engine);
        upgrade = &this->Create("Ride Seats", &this->saved->GetGameObject().GetTransform())
                       .template AddComponent<IdleFramework::UpgradeController>();
        upgrade->id = "ride_seats";
        upgrade->prefix = "ride_seats";
        upgrade->upgradeData = seatsRecord;
        upgrade->basePrices = Prices(base);
        upgrade->increaseMethod = IdleFramework::IncreaseMethod::Value;
        upgrade->priceIncreases = Prices(increase);
        this->manager->upgrades.emplace_back(*upgrade);
    }

    /// An upgradable park object on its own saved entity ("ride"), built as a scene load builds it.
    template <class T = TestUpgradable>
    T& MakeUpgradable(const std::string& name = "Ride", bool withEntity = true,
                      std::shared_ptr<IdleFramework::UpgradeData> record = nullptr)
    {
        eng::Engine::Batch batch(this->engine);
        eng::GameObject& object = this->Create(name);
        if (withEntity) {
            rideEntity = &object.template AddComponent<EntitySaveSystem::SavedEntity>();
            rideEntity->id = "ride";
        }
        auto& upgradable = object.template AddComponent<T>();
        upgradable.upgradeData = record != nullptr ? std::move(record) : seatsRecord;
        return upgradable;
    }

    static std::vector<double> Remaining(const UpgradableController& upgradable)
    {
        std::vector<double> values;
        for (const auto& entry : upgradable.CurrentCosts()) {
            values.push_back(entry.Value());
        }
        return values;
    }

    std::shared_ptr<IdleFramework::UpgradeData> seatsRecord;
    IdleFramework::UpgradeController* upgrade = nullptr;
    EntitySaveSystem::SavedEntity* rideEntity = nullptr;
};

using UpgradableFixture = UpgradableFixtureOf<economy_test::EconomyFixture>;

}  // namespace upgradable_test
