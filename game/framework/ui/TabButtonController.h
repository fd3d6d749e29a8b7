#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/ui/Toggle.h"

/// One tab of a strip: its toggle switching on selects it.
class TabButtonController final : public eng::Component {
public:
    eng::Ref<eng::ui::Toggle> toggle;

    template <class V>
    void Describe(V& v)
    {
        v("toggle", toggle);
    }

    /// Raised with this tab when its toggle switches on.
    eng::Sink<void(TabButtonController&)> OnSelect() { return onSelect_; }
    bool IsOn() const;
    /// Switches the toggle when the value differs (which raises its change, and so OnSelect when on).
    void SetIsOn(bool isOn);

protected:
    void OnCreate() override;

private:
    eng::ScopedConnection changed_;
    eng::Signal<void(TabButtonController&)> onSelect_;
};
