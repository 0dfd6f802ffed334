#pragma once

#include <vector>

#include "runtime/math/vector2.h"
#include "runtime/ui/layout_group.h"

namespace rt {

// Places the children in a grid of equal cells, cellSize each and spacing apart, filling rows
// (or columns, along startAxis) from the start corner. The number of columns or rows is fixed
// by the constraint, or, when flexible, as many as fit in the rectangle after padding. The
// occupied block sits where the child alignment says; every child gets the cell's size.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Corner startCorner() const { return start_corner_; }
  void SetStartCorner(Corner corner);
  Axis startAxis() const { return start_axis_; }
  void SetStartAxis(Axis axis);
  const Vector2& cellSize() const { return cell_size_; }
  void SetCellSize(const Vector2& size);
  const Vector2& spacing() const { return spacing_; }
  void SetSpacing(const Vector2& spacing);
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint constraint);
  // At least 1; lower values count as 1.
  int constraintCount() const { return constraint_count_; }
  void SetConstraintCount(int count);

  float minSize(int axis) const override;
  float preferredSize(int axis) const override;
  float flexibleSize(int) const override { return 0.0f; }

 protected:
  void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;

 private:
  // Columns and rows the rectangle holds for count children.
  void CellCounts(const RectTransform& self, int count, int& columns, int& rows) const;
  float SizeFor(int axis, int cells) const;
  int PreferredCells(int axis, bool minimum) const;

  Corner start_corner_ = Corner::UpperLeft;
  Axis start_axis_ = Axis::Horizontal;
  Vector2 cell_size_{100.0f, 100.0f};
  Vector2 spacing_{0.0f, 0.0f};
  Constraint constraint_ = Constraint::Flexible;
  int constraint_count_ = 2;
};

}  // namespace rt
