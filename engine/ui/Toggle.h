#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

/// An on/off control. A tap flips it; `graphic` (the check mark) is enabled exactly while it is on.
class Toggle final : public Selectable {
public:
    Ref<Graphic> graphic;

    template <class V>
    void Describe(V& v)
    {
        DescribeSelectable(v);
        v("isOn", isOn_);
        v("graphic", graphic);
    }

    bool IsOn() const { return isOn_; }
    /// Raises OnValueChanged when the value changes and `notify` is set; setting the same value does nothing.
    void SetIsOn(bool value, bool notify = true);
    void SetIsOnWithoutNotify(bool value) { SetIsOn(value, false); }
    /// Flips as a tap would: false, and no change, while the toggle is not interactable.
    bool Click();
    Sink<void(bool)> OnValueChanged() { return onValueChanged_; }

protected:
    void OnEnable() override { ShowGraphic(); }
    void OnPointerClick() override { Click(); }

private:
    void ShowGraphic();

    bool isOn_ = true;
    Signal<void(bool)> onValueChanged_;
};

}  // namespace eng::ui
