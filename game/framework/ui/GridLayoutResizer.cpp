/*
 * Writes the cell size of the grid on the same object. Enabling, a new ratio and the layout pass
 * all end in Resize, which reads the width, padding and spacing afresh, so only the ratio and the
 * grid reference are kept between calls.
 */
#include "game/framework/ui/GridLayoutResizer.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

eng::ui::GridLayout* GridLayoutResizer::Grid()
{
    if (!m_Grid) {
        m_Grid = GetGameObject().GetComponent<eng::ui::GridLayout>();
    }
    return m_Grid.Get();
}

void GridLayoutResizer::SetCellAspectRatio(float ratio)
{
    if (ratio == m_CellAspectRatio) {
        return;
    }
    m_CellAspectRatio = ratio;
    Resize();
    // The grid places its cells at the next layout pass, which nothing else would ask for.
    if (auto* rect = GetGameObject().GetComponent<eng::ui::RectTransform>()) {
        eng::ui::MarkLayoutForRebuild(*rect);
    }
}

void GridLayoutResizer::SetLayout(eng::ui::Axis axis)
{
    // Resize derives the height from the width too, so the vertical pass has nothing left to do.
    if (axis == eng::ui::Axis::Horizontal) {
        Resize();
    }
}

void GridLayoutResizer::Resize()
{
    eng::ui::GridLayout* grid = Grid();
    const auto* rect = GetGameObject().GetComponent<eng::ui::RectTransform>();
    // A count of 0 would divide by zero below.
    if (grid == nullptr || rect == nullptr || grid->constraintCount <= 0) {
        return;
    }
    const auto columns = static_cast<float>(grid->constraintCount);
    const float width = rect->LocalRect().Width();
    // n columns have n - 1 gaps. Width 340, padding 10 on both sides, spacing 10 and 3 columns
    // give (340 - 20 - 20) / 3 = 100; with a ratio of 1.5 the cell is 100 by 150.
    const float cellWidth =
        (width - grid->padding.left - grid->padding.right - grid->spacing.x * (columns - 1.0f)) / columns;
    grid->cellSize = {cellWidth, cellWidth * m_CellAspectRatio};
}
