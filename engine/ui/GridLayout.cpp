/*
 * Measures and places children in equal cells, filling rows from the left. Measuring stores the
 * totals that the size getters of the base report; placing works out the columns again from the
 * width the group really got. The horizontal axis has to be finished before the vertical one,
 * because the row count of a flexible grid depends on that width.
 */
#include "engine/ui/GridLayout.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {

int CeilDiv(int a, int b)
{
    // Rounds up, so a part-filled row counts: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    return b > 0 ? (a + b - 1) / b : 0;
}

}  // namespace

void GridLayout::Validate(data::ReadContext& context)
{
    if (constraintCount < 1) {
        context.Error("constraintCount", "must be at least 1; 1 is used");
        constraintCount = 1;
    }
}

float GridLayout::BlockSize(Axis axis, int cells) const
{
    if (cells <= 0) {
        return 0.0f;
    }
    const int i = Index(axis);
    // There is one gap fewer than cells: 3 cells of 100 with spacing 10 take 320.
    return static_cast<float>(cells) * cellSize[i] + static_cast<float>(cells - 1) * spacing[i];
}

int GridLayout::ColumnsFor(int children, float width) const
{
    int columns = 1;
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            columns = Count();
            break;
        case GridConstraint::FixedRowCount:
            columns = CeilDiv(children, Count());
            break;
        case GridConstraint::Flexible: {
            const float step = cellSize.x + spacing.x;
            // One spacing is added because the last cell has no gap after it: an inner width of
            // 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. A step of zero or
            // less cannot be divided by, so all children then go in one row.
            const float inner = width - padding.Along(Axis::Horizontal) + spacing.x;
            // A little slack, so that a width made for n cells holds n despite rounding.
            columns = step > 0.0f ? static_cast<int>(std::floor((inner + 0.001f) / step)) : children;
            break;
        }
    }
    // Unused columns are cut off, so that the alignment moves only the filled block: 2 children in
    // a grid of 5 columns count as 2. The result is at least 1 even without children, which keeps
    // the divisions by it defined.
    return std::clamp(columns, 1, std::max(children, 1));
}

int GridLayout::ColumnCount() const
{
    return ColumnsFor(static_cast<int>(LayoutChildren().size()), OwnSize(Axis::Horizontal));
}

void GridLayout::CalculateLayoutInput(Axis axis)
{
    const int children = static_cast<int>(LayoutChildren().size());
    const float pad = padding.Along(axis);
    if (axis == Axis::Horizontal) {
        int minColumns = 1;
        int preferredColumns = 1;
        switch (constraint) {
            case GridConstraint::FixedColumnCount:
                minColumns = preferredColumns = Count();
                break;
            case GridConstraint::FixedRowCount:
                minColumns = preferredColumns = CeilDiv(children, Count());
                break;
            case GridConstraint::Flexible:
                // The preferred shape is close to a square: 7 children ask for 3 columns, while
                // the minimum stays at one.
                preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(children))));
                break;
        }
        SetTotals(axis, pad + BlockSize(axis, minColumns), pad + BlockSize(axis, preferredColumns), 0.0f);
        return;
    }
    int rows = 0;
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            rows = CeilDiv(children, Count());
            break;
        case GridConstraint::FixedRowCount:
            rows = Count();
            break;
        case GridConstraint::Flexible:
            // Uses the current width, so the horizontal pass must already have set it.
            rows = CeilDiv(children, ColumnsFor(children, OwnSize(Axis::Horizontal)));
            break;
    }
    const float height = pad + BlockSize(axis, rows);
    SetTotals(axis, height, height, 0.0f);
}

void GridLayout::SetLayout(Axis axis)
{
    const std::vector<RectTransform*> children = LayoutChildren();
    const int count = static_cast<int>(children.size());
    const int columns = ColumnsFor(count, OwnSize(Axis::Horizontal));
    const int rows = CeilDiv(count, columns);
    const int i = Index(axis);
    const float start = StartOffset(axis, BlockSize(axis, axis == Axis::Horizontal ? columns : rows));
    for (int index = 0; index < count; ++index) {
        // With 3 columns, the child at index 7 lands in column 1 of row 2, both counted from 0.
        const int cell = axis == Axis::Horizontal ? index % columns : index / columns;
        PlaceChild(*children[static_cast<std::size_t>(index)], axis,
                   start + static_cast<float>(cell) * (cellSize[i] + spacing[i]), cellSize[i]);
    }
}

}  // namespace eng::ui
