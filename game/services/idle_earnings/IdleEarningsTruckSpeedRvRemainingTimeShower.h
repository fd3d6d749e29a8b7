#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

#include <string>

namespace Bexfield::InternalDevelopment::IdleEarnings::Scripts::UI {

/// A station's speed-up countdown: shown while a speed-up of its resource runs, counting whole seconds of game time
/// ("2m5s") with a fill of the share left.
class IdleEarningsTruckSpeedRvRemainingTimeShower final : public eng::Component {
public:
    std::string resourceId;
    eng::Ref<eng::GameObject> holder;  ///< shown while counting
    eng::Ref<eng::GameObject> timer;   ///< a label
    eng::Ref<eng::ui::Image> fillImage;

    template <class V>
    void Describe(V& v)
    {
        v("resourceId", resourceId);
        v("holder", holder);
        v("timer", timer);
        v("fillImage", fillImage);
    }

    bool IsActive() const { return _isActive; }
    int CurrentSeconds() const { return _currentSeconds; }

protected:
    void OnCreate() override;
    void OnDestroy() override { activated_.Reset(); }
    void OnUpdate() override;

private:
    void Activated(int duration, int remaining, const std::string& id);
    void Refresh();

    bool _isActive = false;
    double _lastTimeCheck = 0.0;  ///< game time
    int _currentSeconds = 0;
    int _duration = 0;
    eng::ScopedConnection activated_;
};

}  // namespace Bexfield::InternalDevelopment::IdleEarnings::Scripts::UI
