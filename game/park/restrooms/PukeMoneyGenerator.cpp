#include "game/park/restrooms/PukeMoneyGenerator.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/Engine.h"
#include "game/framework/audio/SoundManager.h"
#include "game/park/restrooms/ToiletCleaningDetector.h"
#include "game/player/characters/PlayerController.h"

void PukeMoneyGenerator::GeneratePukeReward(PlayerController* player, std::function<void()> done)
{
    IdleFramework::CurrencyAmount fee = feeValue.Clone();
    const std::size_t pieces = fee.Value() > 0.0 ? SplitAmount(fee.Value()).size() : 0;
    ShowEffect(*this, vfx, nullptr, GetTransform().Position());
    if (pieces == 0 || player == nullptr) {
        done();
        return;
    }
    SoundManager* sound = SoundManager::Instance();
    ResourceType(moneyResourceType)
        .From(stackController.Get())
        .To(player->CollectStack())
        .Clip(sound != nullptr && sound->CoinSound() != nullptr ? sound->CoinSound()->Name() : std::string());
    piecesToLand_ = static_cast<int>(pieces);
    auto finish = std::make_shared<std::function<void()>>(std::move(done));
    eng::Ref<PukeMoneyGenerator> self(this);
    Generate(fee, [self, finish](ResourceController& block) {
        block.GetEngine().Destroy(block.GetGameObject());
        PukeMoneyGenerator* generator = self.Get();
        if (generator == nullptr || --generator->piecesToLand_ > 0) {
            return;
        }
        (*finish)();
    });
}
