#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

/// Base of the behaviours a button click runs: while enabled, Execute() is bound to the button's click. Without an
/// authored button it takes the one on its own object.
class ButtonAction : public eng::Component {
public:
    eng::Ref<eng::ui::Button> button;

    /// The click action; the base does nothing.
    virtual void Execute() {}

protected:
    ButtonAction() = default;
    template <class V>
    void DescribeAction(V& v)
    {
        v("button", button);
    }

    void OnEnable() final;
    void OnDisable() final { clicked_.Reset(); }

private:
    eng::ScopedConnection clicked_;
};
