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
    // One flight per piece, each followed to its landing: a piece's block may be gone by then (the flight to the
    // counters takes it), and the mess must still learn that it has landed.
    piecesToLand_ = static_cast<int>(pieces);
    auto finish = std::make_shared<std::function<void()>>(std::move(done));
    eng::Ref<PukeMoneyGenerator> self(this);
    for (double piece : SplitAmount(fee.Value())) {
        IdleFramework::CurrencyAmount part = fee.Clone();
        part.SetValue(piece);
        Generate(part).Then([self, finish](const eng::Ref<ResourceController>& landed) {
            if (ResourceController* block = landed.Get()) {
                block->GetEngine().Destroy(block->GetGameObject());
            }
            PukeMoneyGenerator* generator = self.Get();
            if (generator == nullptr || --generator->piecesToLand_ > 0) {
                return;
            }
            (*finish)();
        });
    }
}
