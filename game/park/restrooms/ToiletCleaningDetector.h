#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "game/framework/audio/LoadAndCompleteSoundController.h"
#include "game/player/interaction/TimerInteractionController.h"

#include <string>

/// A dirty rest room's cleaning area: the player (or a cleaning worker) stands in it for `timeout` seconds and the
/// rest room is clean.
class ToiletCleaningDetector final : public TimerInteractionController {
public:
    eng::Ref<LoadAndCompleteSoundController> soundController;
    std::string cleanVFX;  ///< template of the effect shown for 3 s when clean; optional

    template <class V>
    void Describe(V& v)
    {
        DescribeTimer(v);
        v("soundController", soundController);
        v("cleanVFX", cleanVFX);
    }

    float OriginalTimeout() const { return originalTimeout_; }

    void OnInteractionBegin() override;
    void OnInteraction() override;
    void OnInteractionEnd() override;
    void OnTimeout() override;

    eng::Sink<void()> OnToiletCleaned() { return onToiletCleaned_; }

protected:
    void OnAreaStart() override { originalTimeout_ = timeout; }
    InteractionController& NewInstance() override { return AddInstance<ToiletCleaningDetector>(); }

private:
    bool ActorIsPlayer() const;
    float originalTimeout_ = 1.0f;
    eng::Signal<void()> onToiletCleaned_;
};

/// Shows a copy of the effect template under `parent` at `position` and takes it away after 3 s of game time.
void ShowEffect(eng::Component& owner, const std::string& effectTemplate, eng::Transform* parent,
                const glm::vec3& position);
