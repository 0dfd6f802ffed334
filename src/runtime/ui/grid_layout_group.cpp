/*
 * Measures and places children in a grid of equal cells. Both paths take their column and row
 * counts from the constraint or, when flexible, from what fits the current rectangle. Measuring
 * turns a cell count into a size with padding; arranging turns each child's index into a cell and
 * then a position. Setters report through Changed() after storing the value.
 */
#include "runtime/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "runtime/core/scene_object.h"

namespace rt {
namespace {

// Rounds up, so 7 items at 3 per line need 3 lines. Adding per - 1 before dividing would overflow
// when per is INT_MAX, which CellCounts can return.
int CeilDiv(int count, int per) { return count / per + (count % per > 0 ? 1 : 0); }

}  // namespace

void GridLayoutGroup::SetStartCorner(Corner corner) {
  start_corner_ = corner;
  Changed();
}

void GridLayoutGroup::SetStartAxis(Axis axis) {
  start_axis_ = axis;
  Changed();
}

void GridLayoutGroup::SetCellSize(const Vector2& size) {
  cell_size_ = size;
  Changed();
}

void GridLayoutGroup::SetSpacing(const Vector2& spacing) {
  spacing_ = spacing;
  Changed();
}

void GridLayoutGroup::SetConstraint(Constraint constraint) {
  constraint_ = constraint;
  Changed();
}

void GridLayoutGroup::SetConstraintCount(int count) {
  // Kept at 1 or more because the count is used as a divisor.
  constraint_count_ = std::max(count, 1);
  Changed();
}

float GridLayoutGroup::SizeFor(int axis, int cells) const {
  const float paddingOnAxis =
      static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
  // Each cell brings one spacing and the last is taken back: padding 20, cells of 100, spacing 10
  // and 3 cells give 20 + 330 - 10 = 340.
  return paddingOnAxis + (cell_size_[axis] + spacing_[axis]) * static_cast<float>(cells) -
         spacing_[axis];
}

// Axis 0 counts columns and axis 1 rows. A count fixed on this axis holds even with fewer
// children; one fixed on the other axis is divided into the children.
int GridLayoutGroup::PreferredCells(int axis, bool minimum) const {
  const int count = static_cast<int>(Children().size());
  const Constraint fixedHere = axis == 0 ? Constraint::FixedColumnCount : Constraint::FixedRowCount;
  const Constraint fixedThere = axis == 0 ? Constraint::FixedRowCount : Constraint::FixedColumnCount;
  if (constraint_ == fixedHere) return constraint_count_;
  if (constraint_ == fixedThere) return CeilDiv(count, constraint_count_);
  // Flexible width aims at a square grid: 7 children prefer 3 columns, while one column is the
  // minimum.
  if (axis == 0) return minimum ? 1 : static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  int columns = 1;
  int rows = 1;
  auto* self = dynamic_cast<const RectTransform*>(gameObject()->transform().get());
  // Flexible height depends on how many columns fit the present width, so the width must be
  // settled before this is read. Minimum and preferred rows are then the same.
  if (self) CellCounts(*self, count, columns, rows);
  return count > 0 ? CeilDiv(count, columns) : 0;
}

float GridLayoutGroup::minSize(int axis) const { return SizeFor(axis, PreferredCells(axis, true)); }

float GridLayoutGroup::preferredSize(int axis) const {
  return SizeFor(axis, PreferredCells(axis, false));
}

void GridLayoutGroup::CellCounts(const RectTransform& self, int count, int& columns,
                                 int& rows) const {
  columns = 1;
  rows = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    columns = constraint_count_;
    if (count > columns) rows = CeilDiv(count, columns);
    return;
  }
  if (constraint_ == Constraint::FixedRowCount) {
    rows = constraint_count_;
    if (count > rows) columns = CeilDiv(count, rows);
    return;
  }
  const Rect rect = self.rect();
  const auto fit = [&](float space, int axis) {
    const float step = cell_size_[axis] + spacing_[axis];
    // Cells that do not advance would fit without end; this also avoids dividing by zero.
    if (step <= 0.0f) return INT_MAX;
    // The last cell needs no spacing after it, so one is added to the space: 320 wide with cells
    // of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps rounding from losing a cell
    // that fits exactly, and at least one cell is always reported.
    return std::max(1, static_cast<int>(std::floor((space + spacing_[axis] + 0.001f) / step)));
  };
  columns = fit(rect.width - static_cast<float>(padding().horizontal()), 0);
  rows = fit(rect.height - static_cast<float>(padding().vertical()), 1);
}

void GridLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
  const int count = static_cast<int>(children.size());
  // The clamps below need an upper bound of at least 1.
  if (count == 0) return;
  int columns = 1;
  int rows = 1;
  CellCounts(self, count, columns, rows);
  const bool byRows = start_axis_ == Axis::Horizontal;
  const int perLine = byRows ? columns : rows;
  const int lines = CeilDiv(count, perLine);
  // Only occupied cells count towards the aligned block. Filling by rows, 5 children with room for
  // 3 columns and 4 rows use 3 columns and 2 rows. This also brings an INT_MAX count down to a
  // usable number.
  const int usedColumns = byRows ? std::clamp(columns, 1, count) : std::clamp(columns, 1, lines);
  const int usedRows = byRows ? std::clamp(rows, 1, lines) : std::clamp(rows, 1, count);
  const float requiredX =
      static_cast<float>(usedColumns) * cell_size_.x + static_cast<float>(usedColumns - 1) * spacing_.x;
  const float requiredY =
      static_cast<float>(usedRows) * cell_size_.y + static_cast<float>(usedRows - 1) * spacing_.y;
  const float startX = StartOffset(self, 0, requiredX);
  const float startY = StartOffset(self, 1, requiredY);
  const int corner = static_cast<int>(start_corner_);
  for (int i = 0; i < count; ++i) {
    int x = byRows ? i % perLine : i / perLine;
    int y = byRows ? i / perLine : i % perLine;
    // Relies on the order of Corner: odd values are the right corners, and 2 and 3 the lower ones.
    // From LowerRight in a 3 by 2 block, child 0 goes to column 2, row 1.
    if (corner % 2 == 1) x = usedColumns - 1 - x;
    if (corner / 2 == 1) y = usedRows - 1 - y;
    SetChildAlongAxis(*children[i], 0, startX + (cell_size_.x + spacing_.x) * static_cast<float>(x),
                      cell_size_.x);
    SetChildAlongAxis(*children[i], 1, startY + (cell_size_.y + spacing_.y) * static_cast<float>(y),
                      cell_size_.y);
  }
}

}  // namespace rt
