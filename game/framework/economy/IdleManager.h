#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/framework/util/SceneSingleton.h"

#include <span>
#include <string_view>
#include <vector>

namespace IdleFramework {

class CurrencyController;
class CurrencyData;
class LevelController;
class UpgradeController;
class UpgradeModifierController;

/// Holds the economy of the game scene: the four currencies by position (0 money, 1 wood, 2 iron, 3 glass), the
/// upgrades, the player's experience level, and the game-speed figures. A saved component that saves nothing.
class IdleManager final : public SceneSingleton<IdleManager>, public EntitySaveSystem::ISavedEntityListener {
public:
    template <class V>
    void Describe(V& v)
    {
        v("playerLevel", playerLevel);
        v("currencies", currencies);
        v("upgrades", upgrades);
        v("baseSpeedMultiplier", baseSpeedMultiplier);
        v("maxAnimationSpeedMultiplier", maxAnimationSpeedMultiplier);
        v("speedMultipliers", speedMultipliers);
        v("fastForwardSpeedMultiplier", fastForwardSpeedMultiplier);
        v("fastForward", fastForward);
    }

    eng::Sink<void(IdleManager&)> OnInvalidate() { return onInvalidate_; }
    /// Announces the economy to its views.
    void Validate() { onInvalidate_.Emit(*this); }

    const std::vector<eng::Ref<CurrencyController>>& Currencies() const { return currencies; }
    /// The currency at its position, or nullptr when the list has none there (or it is gone).
    CurrencyController* MainCurrency() const { return CurrencyAt(0); }
    CurrencyController* WoodCurrency() const { return CurrencyAt(1); }
    CurrencyController* IronCurrency() const { return CurrencyAt(2); }
    CurrencyController* GlassCurrency() const { return CurrencyAt(3); }

    /// The balance of that currency; 0 without one.
    double CurrentMoney() const { return AmountAt(0); }
    double CurrentWood() const { return AmountAt(1); }
    double CurrentIron() const { return AmountAt(2); }
    double CurrentGlass() const { return AmountAt(3); }

    void AddMoney(double value) { AddAt(0, value); }
    void AddWood(double value) { AddAt(1, value); }
    void AddIron(double value) { AddAt(2, value); }
    void AddGlass(double value) { AddAt(3, value); }

    bool HasEnoughMoney(double value) const { return value <= CurrentMoney(); }
    /// False without a money currency.
    bool TryRemoveMoney(double value);

    /// The first currency with that entity id, or the first whose record is that record; nullptr when none.
    CurrencyController* GetCurrency(std::string_view currencyId) const;
    CurrencyController* GetCurrency(const CurrencyData& currencyData) const;
    /// In list order, without the ones that are gone.
    std::vector<CurrencyController*> GetCurrencies() const;
    std::vector<UpgradeController*> GetUpgrades() const;
    /// The first upgrade whose UpgradeData record has that id.
    bool TryGetUpgrade(std::string_view upgradeId, UpgradeController*& upgrade) const;

    LevelController* PlayerLevel() const { return playerLevel.Get(); }

    /// The base times every speed modifier, at most maxAnimationSpeedMultiplier.
    float GetCurrentSpeedMultiplier() const;
    /// The fast-forward multiplier while fast-forward is on, else the speed multiplier.
    float CurrentSpeed() const;
    bool FastForward() const { return fastForward; }
    void SetFastForward(bool on) { fastForward = on; }

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

    eng::Ref<LevelController> playerLevel;
    std::vector<eng::Ref<CurrencyController>> currencies;
    std::vector<eng::Ref<UpgradeController>> upgrades;
    float baseSpeedMultiplier = 1.0f;
    float maxAnimationSpeedMultiplier = 10.0f;
    std::vector<eng::Ref<UpgradeModifierController>> speedMultipliers;
    float fastForwardSpeedMultiplier = 10.0f;
    bool fastForward = false;

protected:
    void OnCreate() override;
    void OnStart() override { Validate(); }

private:
    CurrencyController* CurrencyAt(std::size_t index) const;
    double AmountAt(std::size_t index) const;
    void AddAt(std::size_t index, double value);

    eng::Signal<void(IdleManager&)> onInvalidate_;
};

}  // namespace IdleFramework

namespace IdleFramework::Extensions {

/// `time` scaled up by the multiplier and the idle manager's current speed (1 without a manager).
float ScaledTime(float time, float multiplyer);
/// The same with the current value of an upgrade modifier as the multiplier, or 1 without one.
float ScaledTime(float time, const UpgradeModifierController* multiplyer);
/// `delay` shortened by the current speed and the multiplier.
float ScaledDelay(float delay, float multiplyer);
float ScaledDelay(float delay, const UpgradeModifierController* multiplyer);

}  // namespace IdleFramework::Extensions
