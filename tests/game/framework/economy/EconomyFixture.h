/*
 * Registers four currency records when a test is constructed, then leaves the test to call
 * BuildEconomy, which puts a manager and up to four child currencies under one root object. Until
 * that call `saved`, `manager` and `currencies` are null; afterwards they point straight at the
 * built components, so a test can compare them with what the manager returns.
 */
#pragma once

#include "engine/scene/Engine.h"
#include "game/framework/economy/CurrencyController.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/economy/EconomyRecords.h"
#include "game/framework/economy/IdleManager.h"
#include "game/framework/save/SavedEntity.h"
#include "tests/support/SceneFixture.h"

#include <array>
#include <memory>
#include <string>

namespace economy_test {

/// The four currency records, and a scene with the idle manager and the four currencies on one saved entity,
/// built in one batch as a scene load builds it.
class EconomyFixture : public eng::test::SceneFixture {
protected:
    EconomyFixture()
    {
        records = &IdleFramework::EconomyRecords::Of(engine);
        for (const char* id : {"money", "wood", "iron", "glass"}) {
            records->AddCurrency(id, id, id);
        }
    }

    std::shared_ptr<IdleFramework::CurrencyData> Record(const std::string& id) { return records->FindCurrency(id); }

    // `currencyCount` must stay within 0 to 4, as it indexes two four-element arrays. With 1, only
    // money exists and `currencies[1]` to `currencies[3]` stay null.
    void BuildEconomy(int currencyCount = 4)
    {
        eng::Engine::Batch batch(engine);
        eng::GameObject& root = Create("Economy");
        saved = &root.AddComponent<EntitySaveSystem::SavedEntity>();
        saved->id = "economy";
        manager = &root.AddComponent<IdleFramework::IdleManager>();
        const std::array<const char*, 4> ids = {"money", "wood", "iron", "glass"};
        for (int i = 0; i < currencyCount; ++i) {
            eng::GameObject& object = Create(ids[i], &root.GetTransform());
            auto& currency = object.AddComponent<IdleFramework::CurrencyController>();
            currency.id = ids[i];
            currency.prefix = ids[i];
            currency.currencyData = Record(ids[i]);
            // The manager's positions rest on this order: money 0, wood 1, iron 2, glass 3.
            manager->currencies.emplace_back(currency);
            currencies[i] = &currency;
        }
    }

    IdleFramework::EconomyRecords* records = nullptr;
    EntitySaveSystem::SavedEntity* saved = nullptr;
    IdleFramework::IdleManager* manager = nullptr;
    std::array<IdleFramework::CurrencyController*, 4> currencies{};
};

}  // namespace economy_test
