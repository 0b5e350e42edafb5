#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of `cellSize`, `spacing` apart, filled from `startCorner` along `startAxis` (rows of
// columns first for Horizontal). The column count is fixed (FixedColumnCount), follows from a fixed row
// count (FixedRowCount), or is as many as fit the width (Flexible). The block of used cells sits where
// `childAlignment` puts it. Children are sized to the cell. As a layout element the grid asks for the height
// of its rows (and the width of its columns), so a content size fitter can wrap it.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void Serialize(Archive& ar) override;
    void AddLayoutInputs(LayoutInputs& in) const override {
        LayoutGroup::AddLayoutInputs(in);
        in.Add(cellSize.x), in.Add(cellSize.y), in.Add(spacing.x), in.Add(spacing.y);
        in.Add(startCorner), in.Add(startAxis), in.Add(constraint), in.Add(constraintCount);
    }

  private:
    int count() const { return constraintCount < 1 ? 1 : constraintCount; }
    // Columns that fit the current width (Flexible).
    int FittingColumns() const;
};

}  // namespace engine
