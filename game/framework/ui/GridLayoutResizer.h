#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/ILayoutController.h"

namespace eng::ui {
class GridLayout;
}

/// Sizes the cells of the grid on its object to fill the width: the width left after the inner margins and the
/// spacing, shared by the columns (the grid's constraint count), and a height of the width times the aspect ratio.
/// Applied when enabled, when the ratio changes and in every layout pass (so a new width is followed), before the
/// grid places its children.
class GridLayoutResizer final : public eng::Component, public eng::ui::ILayoutController {
public:
    template <class V>
    void Describe(V& v)
    {
        v("m_CellAspectRatio", m_CellAspectRatio);
    }

    float CellAspectRatio() const { return m_CellAspectRatio; }
    void SetCellAspectRatio(float ratio);
    eng::ui::GridLayout* Grid();

    void SetLayout(eng::ui::Axis axis) override;
    void Resize();

protected:
    void OnEnable() override { Resize(); }

private:
    float m_CellAspectRatio = 1.0f;        ///< cell height per unit of cell width
    eng::Ref<eng::ui::GridLayout> m_Grid;  ///< found on first use
};
