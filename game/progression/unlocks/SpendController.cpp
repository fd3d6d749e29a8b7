/*
 * Gives a timed pay area its step sizes and its feedback. Each interacting frame first tells
 * listeners the state, then runs the timer's own work, then starts or stops the coin loop. Two
 * step tables turn the remaining cost into a payment size, one for a whole price list and one per
 * currency, and both finish in ApplyMultipliers. OnSpend is separate from that loop: it takes one
 * payment's event argument and shows it as a flight and a haptic.
 */
#include "game/progression/unlocks/SpendController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/framework/audio/HapticsManager.h"
#include "game/framework/audio/SoundManager.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/stage/GameManager.h"
#include "game/player/carrying/ResourceGeneratorManager.h"
#include "game/player/carrying/ResourceNullStackController.h"
#include "game/player/carrying/ResourceStackController.h"
#include "game/player/characters/PlayerController.h"

#include <limits>

namespace {

/// The least remaining cost above 0 and the price at its position; without one the remaining cost is the largest
/// double and the price is the first one.
void LeastOwed(const std::vector<IdleFramework::CurrencyAmount>& prices,
               const std::vector<IdleFramework::CurrencyAmount>& costs, double& remaining, double& price)
{
    remaining = std::numeric_limits<double>::max();
    price = prices.empty() ? 0.0 : prices.front().Value();
    for (std::size_t i = 0; i < prices.size() && i < costs.size(); ++i) {
        const double owed = costs[i].Value();
        // Paid entries are skipped, so they cannot hold the step at its smallest. With prices 500
        // and 2000 and remaining costs 0 and 300, the result is 300 of 2000.
        if (owed > 0.0 && owed < remaining) {
            remaining = owed;
            price = prices[i].Value();
        }
    }
}

}  // namespace

bool SpendController::CanTimeInteract()
{
    return hasStopped;
}

float SpendController::GetCurrentStepAmount(const std::vector<IdleFramework::CurrencyAmount>& currentPrices,
                                            const std::vector<IdleFramework::CurrencyAmount>& currentCosts)
{
    double v = 0.0;
    double p = 0.0;
    LeastOwed(currentPrices, currentCosts, v, p);
    // Bounds are exclusive: exactly 100 left gives 20, and just above it gives 100. A fully paid
    // list arrives as the largest double and gives 1000, so the step says nothing about whether
    // anything is owed.
    float step = 10.0f;
    if (v > 1000.0) {
        step = 1000.0f;
    } else if (v > 100.0) {
        step = 100.0f;
    } else if (v > 10.0) {
        step = 20.0f;
    }
    return ApplyMultipliers(step, v, p);
}

// The two ranges of v do not overlap, so at most two factors apply. With a multiplier of 2, a step
// of 100 for v = 500 and p = 20000 becomes 200 and then 400. At exactly v = 100 neither range
// matches.
float SpendController::ApplyMultipliers(float step, double v, double p) const
{
    // Three independent tests: a mid-sized remainder of a large price speeds up twice.
    if (p > 10000.0) {
        step *= multiplier;
    }
    if (v > 100.0 && v < 1000.0 && p > 1000.0) {
        step *= multiplier;
    }
    if (v > 10.0 && v < 100.0 && p > 100.0) {
        step *= multiplier;
    }
    return step;
}

float SpendController::UnlockTableStep(const std::vector<IdleFramework::CurrencyAmount>& prices,
                                       const std::vector<IdleFramework::CurrencyAmount>& owed,
                                       const IdleFramework::CurrencyData& currency) const
{
    double v = std::numeric_limits<double>::max();
    double p = 0.0;
    if (!prices.empty()) {
        p = prices.front().Value();
    }
    for (std::size_t i = 0; i < prices.size() && i < owed.size(); ++i) {
        const auto& data = prices[i].GetCurrencyData();
        if (data != nullptr && data->Id() == currency.Id()) {  // the last entry of the currency wins
            v = owed[i].Value();
            p = prices[i].Value();
        }
    }
    // This table has a 200 band that the whole-list table lacks: 600 left of a price of 5000 gives
    // 200, times the multiplier once.
    float step = 10.0f;
    if (v > 1000.0) {
        step = 1000.0f;
    } else if (v > 500.0) {
        step = 200.0f;
    } else if (v > 100.0) {
        step = 100.0f;
    } else if (v > 10.0) {
        step = 20.0f;
    }
    return ApplyMultipliers(step, v, p);
}

std::vector<float> SpendController::UnlockTableSteps(const std::vector<IdleFramework::CurrencyAmount>& prices,
                                                     const std::vector<IdleFramework::CurrencyAmount>& owed) const
{
    std::vector<float> amounts;
    amounts.reserve(owed.size());
    for (const IdleFramework::CurrencyAmount& entry : owed) {
        const auto& data = entry.GetCurrencyData();
        // An entry without currency still gets its 0, which keeps each amount at the position of
        // the entry it pays.
        amounts.push_back(data != nullptr ? UnlockTableStep(prices, owed, *data) : 0.0f);
    }
    return amounts;
}

void SpendController::OnSpend(const CurrencyAmountEventArgs& e)
{
    FlyFromPlayer(GetGameObject(), e.amount);
    if (HapticsManager* haptics = HapticsManager::Instance()) {
        haptics->Light();
    }
}

void SpendController::FlyFromPlayer(eng::GameObject& area, const IdleFramework::CurrencyAmount& amount)
{
    const auto& currency = amount.GetCurrencyData();
    if (currency == nullptr) {
        return;
    }
    ResourceGeneratorManager* resources = ResourceGeneratorManager::Instance();
    std::shared_ptr<ResourceType> kind;
    if (resources == nullptr || !resources->TryGetResource(currency->Id(), kind) || kind == nullptr) {
        eng::log::Debug("[SpendController] no resource kind for '{}'; the payment into {} does not fly", currency->Id(),
                        area.Name());
        return;
    }
    GameManager* game = GameManager::Instance();
    PlayerController* player = game != nullptr ? game->Player() : nullptr;
    if (player == nullptr) {
        return;
    }
    ResourceGenerator* generator = player->GetSpendGenerator(kind.get());
    if (generator == nullptr) {
        return;
    }
    // The blocks need a stack to land in; a sink added here stays on the area after the flight.
    ResourceStackController* target = area.GetComponent<ResourceStackController>();
    if (target == nullptr) {
        target = &area.AddComponent<ResourceNullStackController>();
    }
    // The generator is chosen by resource kind, but the parent is the player's default spend
    // generator, or none if that is not set.
    ResourceGenerator* fallback = player->spendGenerator.Get();
    generator->ResourceType(kind).To(target).Parent(fallback != nullptr ? &fallback->GetTransform() : nullptr);
    IdleFramework::CurrencyAmount total = amount.Clone();  // Generate consumes what it is given
    // Blocks land later, when the stack may be gone, so the callback holds a reference and looks
    // it up again. The block is destroyed either way.
    eng::Ref<ResourceStackController> landing(target);
    generator->Generate(total, [landing](ResourceController& block) {
        if (ResourceStackController* stack = landing.Get()) {
            stack->Remove(block);
        }
        block.GetEngine().Destroy(block.GetGameObject());
    });
}

InteractionController& SpendController::GetInstance()
{
    // The cast relies on NewInstance creating a SpendController; an override must return that type
    // or one derived from it.
    auto& instance = static_cast<SpendController&>(TimerInteractionController::GetInstance());
    instance.multiplier = multiplier;
    return instance;
}

void SpendController::OnInteraction()
{
    interactionEvent_.Emit(*this, interactionState);
    TimerInteractionController::OnInteraction();
    // Work done in the base call can destroy this area, and no loop may be started for it
    // afterwards.
    if (IsDestroyed()) {
        return;
    }
    const bool paying = CanTimeInteract();
    // The empty reference is what limits an area to one loop while this runs frame after frame.
    if (paying && audioSource_.Get() == nullptr) {
        if (SoundManager* sound = SoundManager::Instance()) {
            // Delayed by one time-out: the loop starts with the first coins, not with the player's arrival.
            audioSource_ = sound->StartTempLoopSoundDelayed(sound->CoinSoundLoop(), Timeout());
        }
    } else if (!paying) {
        StopCoinLoop();
    }
}

void SpendController::OnInteractionEnd()
{
    // The base call goes first so that listeners receive the state it leaves behind, None, and not
    // the last active one.
    TimerInteractionController::OnInteractionEnd();
    interactionEvent_.Emit(*this, interactionState);
    StopCoinLoop();
}

// Runs in every interacting frame that cannot pay as well as at the end, so it has to do nothing
// when no loop is playing. Clearing the reference lets the next paying frame start a new one.
void SpendController::StopCoinLoop()
{
    if (eng::AudioSource* source = audioSource_.Get()) {
        GetEngine().Destroy(source->GetGameObject());
    }
    audioSource_.Reset();
}
