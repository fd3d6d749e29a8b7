#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "game/framework/economy/CurrencyAmount.h"
#include "game/player/carrying/ResourceGenerator.h"
#include "game/player/carrying/ResourceStackController.h"

#include <functional>
#include <memory>
#include <string>

class PlayerController;

/// The fee for cleaning a mess: it flies to the player's money; the mess it belongs to goes once every piece of it
/// has landed (at once for a fee of nothing).
class PukeMoneyGenerator final : public ResourceGenerator {
public:
    std::shared_ptr<::ResourceType> moneyResourceType;
    IdleFramework::CurrencyAmount feeValue;
    eng::Ref<ResourceStackController> stackController;  ///< where the pieces start
    std::string vfx;                                    ///< template of the effect shown for 3 s; optional

    template <class V>
    void Describe(V& v)
    {
        DescribeGenerator(v);
        v("moneyResourceType", moneyResourceType);
        v("feeValue", feeValue);
        v("stackController", stackController);
        v("vfx", vfx);
    }

    /// Flies the fee to `player`'s collect stack; `done` runs once the last piece has landed.
    void GeneratePukeReward(PlayerController* player, std::function<void()> done);
    /// Pieces still to land.
    int PiecesToLand() const { return piecesToLand_; }

private:
    int piecesToLand_ = 0;
};
