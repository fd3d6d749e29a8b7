#pragma once

#include "engine/audio/AudioClips.h"
#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/player/carrying/ResourceGenerator.h"
#include "game/player/carrying/ResourceStackController.h"
#include "game/player/carrying/ResourceType.h"
#include "game/player/interaction/InteractionController.h"

#include <memory>
#include <string>

/// A counter's money stack and the area in front of it: the fees of served customers pile up here, and the player
/// stepping on it takes every coin at once. The money waiting in the stack is earned, so it is saved (in the bag of
/// the service point it belongs to) and put back as one block when the game starts again.
class BalconMoneyStackController : public InteractionController, public EntitySaveSystem::ISavedEntityListener {
public:
    static constexpr const char* kMoneyWaitingKey = "moneyWaiting";

    eng::Ref<ResourceStackController> stackController;  ///< the stored coins
    eng::Ref<ResourceGenerator> playerGenerator;        ///< flies coins to the player
    std::shared_ptr<::ResourceType> moneyResourceType;  ///< the money block kind
    std::shared_ptr<const eng::AudioClip> clip;         ///< played when the player collects

    template <class V>
    void Describe(V& v)
    {
        DescribeInteraction(v);
        v("stackController", stackController);
        v("playerGenerator", playerGenerator);
        v("moneyResourceType", moneyResourceType);
        v("clip", clip);
    }

    ResourceStackController* StackController() const { return stackController.Get(); }
    ResourceGenerator* PlayerGenerator() const { return playerGenerator.Get(); }
    const std::shared_ptr<::ResourceType>& MoneyResourceType() const { return moneyResourceType; }
    /// The money stored in the stack now: the sum of its blocks' amounts.
    double MoneyWaiting() const;

    void OnInteractionBegin() override;
    InteractionController& GetInstance() override;

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

protected:
    void OnCreate() override;
    InteractionController& NewInstance() override { return AddInstance<BalconMoneyStackController>(); }

private:
    /// Puts a block of `amount` money into the empty stack.
    void RestoreMoney(double amount);
};
