#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

class Button final : public Selectable {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeSelectable(v);
    }

    /// Clicks as a tap would: false, and no click, while the button is not interactable.
    bool Click();
    Sink<void()> OnClick() { return onClick_; }

protected:
    void OnPointerClick() override { Click(); }

private:
    Signal<void()> onClick_;
};

}  // namespace eng::ui
