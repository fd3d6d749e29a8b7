#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"

namespace eng::ui {
class RectTransform;
}

/// Sizes its rectangle's height to the preferred height of what is on its object (a layout group, a layout element)
/// in every layout pass. As a layout element it asks for nothing.
class VerticalBox final : public eng::Component, public eng::ui::ILayoutElement, public eng::ui::ILayoutController {
public:
    float MinSize(eng::ui::Axis) const override { return 0.0f; }
    float PreferredSize(eng::ui::Axis) const override { return 0.0f; }
    float FlexibleSize(eng::ui::Axis) const override { return 0.0f; }
    int LayoutPriority() const override { return 0; }

    void SetLayout(eng::ui::Axis axis) override;

private:
    eng::ui::RectTransform* Rect();
    eng::Ref<eng::ui::RectTransform> m_Rect;  ///< found on first use
};
