#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/economy/EconomyRecords.h"

#include <memory>

namespace eng {
class Animator;
}

/// A head-up counter of one currency: its icon and its amount, short-formatted. It stays quiet until the amount
/// first rises above 0 and from then on pops its icon on every change.
class CurrencyView final : public eng::Component {
public:
    static constexpr float kPopScale = 1.3f;
    static constexpr float kPopSeconds = 0.15f;  ///< game time, each way

    std::shared_ptr<IdleFramework::CurrencyData> currency;
    bool autoHide = false;  ///< the content shows only while the amount is above 0
    bool autoMove = false;  ///< a change moves the counter to the front of its siblings
    eng::Ref<eng::GameObject> content;
    eng::Ref<eng::ui::Image> icon;
    eng::Ref<eng::ui::Label> label;
    bool init = false;  ///< has shown an amount above 0

    template <class V>
    void Describe(V& v)
    {
        v("currency", currency);
        v("autoHide", autoHide);
        v("autoMove", autoMove);
        v("content", content);
        v("icon", icon);
        v("label", label);
    }

    void UpdateValues();
    void UpdateState();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override { invalidated_.Reset(); }

private:
    void OnCurrencyInvalidate();
    void Pop();

    eng::Ref<eng::Animator> animator_;
    eng::ScopedConnection invalidated_;
};
