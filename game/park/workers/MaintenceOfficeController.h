#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "game/framework/util/SceneSingleton.h"
#include "game/player/interaction/TimerInteractionController.h"

/// The mechanics' office area: whoever stands in it long enough (the player for `playerTimeout`, a mechanic for
/// `workerTimeout`) raises OnAttractionFixing.
class MaintenceOfficeDetetor final : public TimerInteractionController {
public:
    float workerTimeout = 6.0f;  ///< seconds of game time
    float playerTimeout = 2.0f;  ///< seconds of game time

    template <class V>
    void Describe(V& v)
    {
        DescribeTimer(v);
        v("workerTimeout", workerTimeout);
        v("playerTimeout", playerTimeout);
    }

    void OnInteractionBegin() override;
    void OnTimeout() override;
    eng::Sink<void()> OnAttractionFixing() { return onAttractionFixing_; }

protected:
    InteractionController& NewInstance() override { return AddInstance<MaintenceOfficeDetetor>(); }

private:
    eng::Signal<void()> onAttractionFixing_;
};

/// The park's maintenance office and its area.
class MaintenceOfficeController final : public SceneSingleton<MaintenceOfficeController> {
public:
    eng::Ref<MaintenceOfficeDetetor> triggerDetetor;
    float spawnTime = 0.0f;  ///< not read
    int spawnCount = 0;      ///< not read

    template <class V>
    void Describe(V& v)
    {
        v("triggerDetetor", triggerDetetor);
        v("spawnTime", spawnTime);
        v("spawnCount", spawnCount);
    }

    MaintenceOfficeDetetor* OfficeDetetor() const { return triggerDetetor.Get(); }
};
