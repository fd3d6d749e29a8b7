#pragma once

#include "engine/data/ReadContext.h"
#include "engine/ui/LayoutGroup.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace eng::ui {

enum class GridConstraint : std::uint8_t {
    Flexible,          ///< as many columns as fit the width
    FixedColumnCount,  ///< `constraintCount` columns
    FixedRowCount,     ///< `constraintCount` rows
};
constexpr std::array<std::pair<GridConstraint, std::string_view>, 3> EnumNames(GridConstraint*)
{
    return {{{GridConstraint::Flexible, "Flexible"},
             {GridConstraint::FixedColumnCount, "FixedColumnCount"},
             {GridConstraint::FixedRowCount, "FixedRowCount"}}};
}

/// Places the children in cells of one size, row by row from the top left. The block of cells sits in the inner
/// area by the child alignment.
class GridLayout final : public LayoutGroup {
public:
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    template <class V>
    void Describe(V& v)
    {
        DescribeGroup(v);
        v("cellSize", cellSize);
        v("spacing", spacing);
        v("constraint", constraint);
        v("constraintCount", constraintCount);
    }
    void Validate(data::ReadContext& context);

    void CalculateLayoutInput(Axis axis) override;
    void SetLayout(Axis axis) override;

    /// The number of columns the children fill now (at least 1).
    int ColumnCount() const;

private:
    int ColumnsFor(int children, float width) const;
    int Count() const { return constraintCount > 0 ? constraintCount : 1; }
    float BlockSize(Axis axis, int cells) const;
};

}  // namespace eng::ui
