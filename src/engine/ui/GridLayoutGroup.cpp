/*
 * Places children in equal cells, filling rows or columns from a chosen corner. The horizontal
 * pass comes first, because with a flexible constraint the row count depends on the width it
 * leaves. The input methods report the space wanted; the layout methods then size the cells and,
 * once both lengths are known, position them.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

// Rounds up for positive counts: 7 children in lines of 3 need 3 lines. A divisor of 0 or less
// gives one line per child.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}

// The length of n cells with the spacing between them; padding alone for none.
float Span(int n, float cell, float gap) {
    return n > 0 ? static_cast<float>(n) * cell + static_cast<float>(n - 1) * gap : 0.0f;
}

}  // namespace

void RegisterGridLayoutGroup() {
    TypeRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
}

// One spacing is added to the width because n cells have only n - 1 gaps. Inner width 320, cell
// 100 and spacing 10 give 330 / 110 = 3 columns. The 0.001 keeps rounding errors from losing a
// column that fits exactly.
int GridLayoutGroup::FittingColumns() const {
    const float step = cellSize.x + spacing.x;
    // Cells that do not advance would divide by zero or less, so a very large count stands for no
    // limit.
    if (step <= 0) return 1 << 20;
    return std::max(
        1, static_cast<int>(std::floor((rectSize().x - padding.horizontal() + spacing.x + 0.001f) / step)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    const int n = static_cast<int>(RectChildren().size());
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = count();
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, count());
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 10 children ask for 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    SetTotals(0, padding.horizontal() + Span(minColumns, cellSize.x, spacing.x),
              padding.horizontal() + Span(preferredColumns, cellSize.x, spacing.x), -1);
}

// Minimum and preferred height are the same. The flexible case reads the current width, so that
// has to be set before this runs.
void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(RectChildren().size());
    int rows;
    if (constraint == Constraint::FixedColumnCount)
        rows = CeilDiv(n, count());
    else if (constraint == Constraint::FixedRowCount)
        rows = count();
    else
        rows = CeilDiv(n, FittingColumns());
    const float space = padding.vertical() + Span(rows, cellSize.y, spacing.y);
    SetTotals(1, space, space, -1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Sizes only; the cells are placed once the height is known.
    for (GameObject* ch : RectChildren()) SetChildAlongAxis(ch, 0, 0, cellSize.x);
}

void GridLayoutGroup::SetLayoutVertical() {
    auto children = RectChildren();
    const int n = static_cast<int>(children.size());
    // The clamps below need an upper bound of at least 1.
    if (n == 0) return;
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = count();
        cellsY = CeilDiv(n, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = count();
        cellsX = CeilDiv(n, cellsY);
    } else {
        cellsX = FittingColumns();
        // Counts rows down the height in the same way as `FittingColumns` counts across the width.
        const float stepY = cellSize.y + spacing.y;
        cellsY = stepY <= 0
                     ? 1 << 20
                     : std::max(1, static_cast<int>(std::floor(
                                       (rectSize().y - padding.vertical() + spacing.y + 0.001f) / stepY)));
    }
    // Odd corner values mirror x; values 2 and 3 mirror y.
    const int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, usedX, usedY;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // The used counts cap the grid by the number of children, so that alignment works on the
        // filled block. Two children with room for five columns use 2.
        usedX = std::clamp(cellsX, 1, n);
        usedY = std::clamp(cellsY, 1, std::max(1, CeilDiv(n, perMainAxis)));
    } else {
        perMainAxis = cellsY;
        usedY = std::clamp(cellsY, 1, n);
        usedX = std::clamp(cellsX, 1, std::max(1, CeilDiv(n, perMainAxis)));
    }
    const float startX = StartOffset(0, Span(usedX, cellSize.x, spacing.x));
    const float startY = StartOffset(1, Span(usedY, cellSize.y, spacing.y));
    for (int i = 0; i < n; ++i) {
        int x, y;
        // With 3 cells per line, child 5 lands at x 2, y 1 when filling rows, and at x 1, y 2 when
        // filling columns.
        if (startAxis == Axis::Horizontal)
            x = i % perMainAxis, y = i / perMainAxis;
        else
            x = i / perMainAxis, y = i % perMainAxis;
        // Mirrors within the used block: of 3 columns, column 0 becomes 2.
        if (cornerX == 1) x = usedX - 1 - x;
        if (cornerY == 1) y = usedY - 1 - y;
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0,
                          startX + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(children[static_cast<size_t>(i)], 1,
                          startY + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

void GridLayoutGroup::Serialize(Archive& ar) {
    SerializeGroup(ar);
    Field(ar, "cellSize", cellSize);
    Field(ar, "spacing", spacing);
    Field(ar, "startCorner", startCorner);
    Field(ar, "startAxis", startAxis);
    Field(ar, "constraint", constraint);
    Field(ar, "constraintCount", constraintCount);
}

}  // namespace engine
