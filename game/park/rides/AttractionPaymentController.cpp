/*
 * Turns each served customer into one fee and chooses where its blocks go. The host's signal,
 * connected only while the component is enabled, triggers PayEntranceFee, which picks the player,
 * the stack or the ground. All three routes hand a copy of the fee to a resource generator and
 * finish the work in a callback per block. Callbacks that need a component later hold it by
 * reference handle and check it first, as it may be gone by then.
 */
#include "game/park/rides/AttractionPaymentController.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/framework/audio/HapticsManager.h"
#include "game/framework/audio/SoundManager.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/save/SaveManager.h"
#include "game/park/customers/HostController.h"
#include "game/park/rides/BalconMoneyStackController.h"
#include "game/player/carrying/ResourceGeneratorManager.h"
#include "game/player/characters/PlayerController.h"
#include "game/player/interaction/InteractionActor.h"

#include <algorithm>

void BalconPaymentController::OnCreate()
{
    // A host set in the scene wins over the search among the parents.
    if (hostController.Get() == nullptr) {
        hostController = GetGameObject().GetComponentInParent<HostController>(true);
    }
}

void BalconPaymentController::OnEnable()
{
    if (HostController* host = hostController.Get()) {
        served_ = host->OnCustomerAssignedTask().Connect([this] { PayEntranceFee(); });
    }
}

void BalconPaymentController::OnDisable()
{
    served_.Reset();
}

void BalconPaymentController::PayEntranceFee()
{
    // Having a stack settles the route: loose coins are used only without one, even if the stack
    // route finds no generator and pays nothing.
    if (BalconMoneyStackController* stack = stackController.Get()) {
        if (stack->IsInteracting()) {
            PayToPlayer(*stack);
        } else {
            PayIntoStack(*stack);
        }
        return;
    }
    PayLoose();
}

void BalconPaymentController::PayToPlayer(BalconMoneyStackController& stack)
{
    InteractionActor* actor = stack.CurrentActor();
    auto* player = actor != nullptr ? actor->GetGameObject().GetComponent<PlayerController>() : nullptr;
    ResourceGenerator* generator = stack.PlayerGenerator();
    if (player != nullptr && generator != nullptr) {
        SoundManager* sound = SoundManager::Instance();
        generator->ResourceType(stack.MoneyResourceType())
            .From(resourceStack.Get())
            .To(player->CollectStack())
            .Clip(sound != nullptr && sound->CoinSound() != nullptr ? sound->CoinSound()->Name() : std::string());
        // The generator gets a copy, so `feeValue` stays intact for the next customer.
        IdleFramework::CurrencyAmount fee = feeValue.Clone();
        // Blocks on this route are only for show on the way to the player, so each one handed back
        // is destroyed instead of being kept.
        generator->Generate(fee, [](ResourceController& block) { block.GetEngine().Destroy(block.GetGameObject()); });
    }
    if (HapticsManager* haptics = HapticsManager::Instance()) {
        haptics->Light();
    }
}

void BalconPaymentController::PayIntoStack(BalconMoneyStackController& stack)
{
    ResourceGenerator* generator = paymentGenerator.Get();
    ResourceStackController* target = stack.StackController();
    if (generator == nullptr || target == nullptr) {
        return;
    }
    // The resource type and target are set again for every fee, just before generating, so the
    // generator does not depend on what an earlier call left in it.
    generator->ResourceType(stack.MoneyResourceType()).To(target);
    eng::Ref<BalconMoneyStackController> area(&stack);
    IdleFramework::CurrencyAmount fee = feeValue.Clone();
    generator->Generate(fee, [area](ResourceController& block) {
        BalconMoneyStackController* stackArea = area.Get();
        if (stackArea == nullptr) {
            return;
        }
        EntitySaveSystem::SaveManager::SetDirty(*stackArea, false);
        ResourceStackController* held = stackArea->StackController();
        // A parent means the block was attached to something. Without one, a merge still needs at
        // least one held block to receive the value.
        if (block.GetTransform().Parent() != nullptr || held == nullptr || held->Count() == 0) {
            return;  // the stack took it
        }
        // A full stack: the block's value joins the bottom block, and the block hops onto the area and goes.
        if (ResourceController* bottom = held->GetItemAt(0)) {
            // Works on a copy and hands it back through SetAmount, so the block gets its new value
            // in one step: a bottom block of 10 and an arriving 5 become 15.
            IdleFramework::CurrencyAmount merged = bottom->Amount().Clone();
            merged.SetValue(merged.Value() + block.Amount().Value());
            bottom->SetAmount(merged);
        }
        // The hop outlasts this callback, so its completion holds a checked handle in case the
        // block is destroyed earlier.
        eng::Ref<eng::GameObject> blockObject(&block.GetGameObject());
        eng::TweensOf(block.GetEngine())
            .Jump(block.ContentTransform(), stackArea->GetTransform().Position(), kMergeJumpPower, 1, kMergeJumpSeconds)
            .OnComplete([blockObject] {
                if (eng::GameObject* object = blockObject.Get()) {
                    object->GetEngine().Destroy(*object);
                }
            });
    });
}

void BalconPaymentController::PayLoose()
{
    // Coins already collected leave dead references behind. They must go before the count, or they
    // would keep filling the cap.
    std::erase_if(money, [](const eng::Ref<CollectibleController>& coin) { return !coin; });
    // The cap is tested once per fee, before generating: at the default 5, four coins lying still
    // let a fee through, while with five the new fee is not generated at all.
    if (static_cast<float>(money.size()) >= maxNumOfCoins) {
        return;
    }
    ResourceGenerator* generator = paymentGenerator.Get();
    ResourceGeneratorManager* kinds = ResourceGeneratorManager::Instance();
    const auto& currency = feeValue.GetCurrencyData();
    std::shared_ptr<::ResourceType> kind;
    // The order matters: the null tests on the manager and the currency guard the lookup that uses
    // both. An unknown currency leaves the fee ungenerated.
    if (generator == nullptr || kinds == nullptr || currency == nullptr ||
        !kinds->TryGetResource(currency->Id(), kind)) {
        return;
    }
    generator->ResourceType(kind);
    IdleFramework::CurrencyAmount fee = feeValue.Clone();
    eng::Ref<BalconPaymentController> self(this);
    generator->Generate(fee, [self](ResourceController& block) {
        if (BalconPaymentController* payment = self.Get()) {
            // Only blocks that carry a collectible on themselves or a parent are recorded, and so
            // only they count towards the cap.
            if (auto* coin = block.GetGameObject().GetComponentInParent<CollectibleController>(true)) {
                payment->money.emplace_back(coin);
            }
        }
    });
}

void AttractionPaymentController::UpdateRideTips(int newCapacity)
{
    // With the default minimum of 6, a ride with 4 open seats keeps a cap of 6, and one with 9
    // gets 9.
    maxNumOfCoins = static_cast<float>(std::max(minNumOfSeats, newCapacity));
}
