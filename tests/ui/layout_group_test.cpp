/*
 * Places small children under a 400 x 200 root, gives the root a grid or row group and compares
 * the boxes the children end up with against hand-computed ones. The fixture builds the rects and
 * turns their pivot-based positions into top-left boxes, the form the expectations use. Many
 * checks follow a setter directly with no frame stepped between, so the tests also require a
 * changed setting to reach the children at once. One test steps the player instead, to cover
 * children added after the group.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/ui/grid_layout_group.h"
#include "runtime/ui/horizontal_layout_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_components.h"

namespace {

using rt::GridLayoutGroup;
using rt::HorizontalLayoutGroup;
using rt::RectTransform;
using rt::Vector2;

// A child's box seen from its parent's top-left corner, y growing downwards.
struct Box {
  float left;
  float top;
  float width;
  float height;
};

class LayoutGroupTest : public testing::Test {
 protected:
  rt::Ref<RectTransform> MakeRect(const std::string& name, const Vector2& size,
                                  const rt::Ref<RectTransform>& parent = nullptr) {
    auto rect = rt::SceneObject::Create(name)->AddComponent<RectTransform>();
    if (parent) rect->SetParent(parent, false);
    rect->SetSizeDelta(size);
    return rect;
  }

  // The children are attached to root in index order, and the expected cells below depend on that
  // order.
  std::vector<rt::Ref<RectTransform>> Children(int count, const Vector2& size) {
    std::vector<rt::Ref<RectTransform>> children;
    for (int i = 0; i < count; ++i) children.push_back(MakeRect("c" + std::to_string(i), size, root));
    return children;
  }

  // Local position is that of the child's pivot, and each rect is measured from its own pivot, so
  // both rects are needed to get from pivot to corner. With middle pivots, a 100 x 50 child at
  // (-145, 68) in the 400 x 200 root has left -145 - 50 + 200 = 5 and top 100 - (68 + 25) = 7.
  Box BoxOf(const rt::Ref<RectTransform>& child) const {
    const rt::Rect parent = root->rect();
    const rt::Rect own = child->rect();
    const rt::Vector3 at = child->localPosition();
    return {at.x + own.xMin() - parent.xMin(), parent.yMax() - (at.y + own.yMax()), own.width,
            own.height};
  }

  void ExpectBox(const rt::Ref<RectTransform>& child, const Box& expected) const {
    const Box box = BoxOf(child);
    EXPECT_NEAR(box.left, expected.left, 1e-3f) << child->gameObject()->name();
    EXPECT_NEAR(box.top, expected.top, 1e-3f) << child->gameObject()->name();
    EXPECT_NEAR(box.width, expected.width, 1e-3f) << child->gameObject()->name();
    EXPECT_NEAR(box.height, expected.height, 1e-3f) << child->gameObject()->name();
  }

  // Members are built in this order and destroyed in reverse, so the player exists before the
  // first scene object is made and outlasts the fixture's reference to root.
  rt::Player player;
  rt::Ref<RectTransform> root = MakeRect("root", {400.0f, 200.0f});
};

// Five children in three columns need two rows. The corner and axis decide which cell a child
// gets, while the block itself stays at the padded upper left: from LowerRight along Horizontal,
// child 0 takes column 2, row 1, so its box starts at 5 + 220 = 225 and 7 + 55 = 62.
TEST_F(LayoutGroupTest, GridFillsFromEachStartCornerAlongEachAxis) {
  struct Case {
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    // Column and row of each of the five children.
    std::vector<std::pair<int, int>> cells;
  };
  using C = GridLayoutGroup::Corner;
  using A = GridLayoutGroup::Axis;
  const std::vector<Case> cases = {
      {C::UpperLeft, A::Horizontal, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
      {C::UpperRight, A::Horizontal, {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
      {C::LowerLeft, A::Horizontal, {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}}},
      {C::LowerRight, A::Horizontal, {{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}}},
      {C::UpperLeft, A::Vertical, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
      {C::LowerRight, A::Vertical, {{2, 1}, {2, 0}, {1, 1}, {1, 0}, {0, 1}}},
  };
  auto children = Children(5, {10.0f, 10.0f});
  auto grid = root->gameObject()->AddComponent<GridLayoutGroup>();
  grid->SetPadding({5, 3, 7, 1});
  grid->SetCellSize({100.0f, 50.0f});
  grid->SetSpacing({10.0f, 5.0f});
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(3);
  for (const Case& c : cases) {
    // Puts the corner in the tens and the axis in the units, so a failure inside the loop tells
    // which case it came from.
    SCOPED_TRACE(static_cast<int>(c.corner) * 10 + static_cast<int>(c.axis));
    grid->SetStartCorner(c.corner);
    grid->SetStartAxis(c.axis);
    for (int i = 0; i < 5; ++i) {
      const auto [column, row] = c.cells[i];
      ExpectBox(children[i], {5.0f + 110.0f * column, 7.0f + 55.0f * row, 100.0f, 50.0f});
    }
  }
}

TEST_F(LayoutGroupTest, GridCountsAndChildAlignment) {
  auto children = Children(4, {10.0f, 10.0f});
  auto grid = root->gameObject()->AddComponent<GridLayoutGroup>();
  grid->SetCellSize({100.0f, 50.0f});
  grid->SetSpacing({10.0f, 10.0f});
  // Flexible: three 110-unit steps fit in 400 (the last needs no spacing after it).
  grid->SetChildAlignment(rt::TextAnchor::MiddleCenter);
  // A block of 3 x 2 cells is 320 x 110, centred in 400 x 200.
  ExpectBox(children[0], {40.0f, 45.0f, 100.0f, 50.0f});
  ExpectBox(children[2], {260.0f, 45.0f, 100.0f, 50.0f});
  // The fourth child opens the second row, one cell and one gap lower: 45 + 50 + 10 = 105.
  ExpectBox(children[3], {40.0f, 105.0f, 100.0f, 50.0f});

  // Two fixed rows: two columns of two, the block 210 x 110 at the lower right.
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
  grid->SetConstraintCount(2);
  grid->SetChildAlignment(rt::TextAnchor::LowerRight);
  // The block ends at the root's far edges, so it starts at 400 - 210 = 190 and 200 - 110 = 90.
  // Filling still runs along the row first: child 1 is to the right of child 0, not below it.
  ExpectBox(children[0], {190.0f, 90.0f, 100.0f, 50.0f});
  ExpectBox(children[1], {300.0f, 90.0f, 100.0f, 50.0f});
  ExpectBox(children[2], {190.0f, 150.0f, 100.0f, 50.0f});
  EXPECT_FLOAT_EQ(grid->preferredSize(0), 210.0f);
  EXPECT_FLOAT_EQ(grid->preferredSize(1), 110.0f);

  // A count of zero is stored as 1, so a fixed constraint keeps at least one row or column.
  grid->SetConstraintCount(0);
  EXPECT_EQ(grid->constraintCount(), 1);
}

TEST_F(LayoutGroupTest, GroupsFollowTheirChildrenOnceAFrameAndOnlyWhileEnabled) {
  auto grid = root->gameObject()->AddComponent<GridLayoutGroup>();
  grid->SetCellSize({100.0f, 50.0f});
  auto first = MakeRect("first", {10.0f, 10.0f}, root);
  auto hidden = MakeRect("hidden", {10.0f, 10.0f}, root);
  // An inactive child takes no cell and keeps its own size, so the third child moves up into the
  // second cell, at left 100.
  hidden->gameObject()->SetActive(false);
  auto third = MakeRect("third", {10.0f, 10.0f}, root);
  player.Step(0.02f);
  ExpectBox(first, {0.0f, 0.0f, 100.0f, 50.0f});
  ExpectBox(third, {100.0f, 0.0f, 100.0f, 50.0f});
  EXPECT_FLOAT_EQ(hidden->sizeDelta().x, 10.0f);

  // While the group is off, neither the new cell size nor a frame moves the children. Enabling it
  // applies the stored size without waiting for a step, which puts the third child at left 20.
  grid->SetEnabled(false);
  grid->SetCellSize({20.0f, 20.0f});
  player.Step(0.02f);
  ExpectBox(third, {100.0f, 0.0f, 100.0f, 50.0f});
  grid->SetEnabled(true);
  ExpectBox(third, {20.0f, 0.0f, 20.0f, 20.0f});
}

TEST_F(LayoutGroupTest, RowKeepsChildSizesWhenItDoesNotControlThem) {
  root->SetSizeDelta({300.0f, 100.0f});
  auto a = MakeRect("a", {50.0f, 30.0f}, root);
  auto b = MakeRect("b", {80.0f, 30.0f}, root);
  auto row = root->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->SetChildControlWidth(false);
  row->SetChildControlHeight(false);
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(false);
  row->SetPadding({10, 10, 5, 5});
  row->SetSpacing(20.0f);
  row->SetChildAlignment(rt::TextAnchor::MiddleCenter);
  // The group controlled the sizes until told otherwise.
  a->SetSizeDelta({50.0f, 30.0f});
  b->SetSizeDelta({80.0f, 30.0f});
  // The sizes were changed on the children rather than through a setter of the row, so the layout
  // is asked for here instead of stepping a frame.
  row->LayoutChildren();
  // 150 of content and 20 of padding in 300: 65 spare on each side of the padded content.
  ExpectBox(a, {75.0f, 35.0f, 50.0f, 30.0f});
  // b follows a after the spacing: 75 + 50 + 20 = 145. Vertically, 30 of content and 10 of padding
  // leave 60 spare in 100, so the top is 30 + 5 = 35.
  ExpectBox(b, {145.0f, 35.0f, 80.0f, 30.0f});
  EXPECT_FLOAT_EQ(row->preferredSize(0), 170.0f);

  // The content keeps its place and just the order flips: b starts at 75 and a follows at 75 + 80
  // + 20 = 175.
  row->SetReverseArrangement(true);
  ExpectBox(b, {75.0f, 35.0f, 80.0f, 30.0f});
  ExpectBox(a, {175.0f, 35.0f, 50.0f, 30.0f});

  // The reversal is still in force, so it is b that lands at the left and top padding.
  row->SetChildAlignment(rt::TextAnchor::UpperLeft);
  ExpectBox(b, {10.0f, 5.0f, 80.0f, 30.0f});
}

TEST_F(LayoutGroupTest, RowSharesOutSpareRoomAmongControlledChildren) {
  root->SetSizeDelta({320.0f, 100.0f});
  auto children = Children(3, {10.0f, 10.0f});
  auto row = root->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->SetSpacing(10.0f);
  // The two gaps take 20 of the 320, leaving 100 for each child, and the height is stretched to
  // the full 100. The children's own 10 x 10 sizes play no part.
  for (int i = 0; i < 3; ++i) ExpectBox(children[i], {110.0f * i, 0.0f, 100.0f, 100.0f});

  // A nested row asks for the width of its own children; without forced expansion the outer
  // row gives each child what it asks.
  auto nested = children[0]->gameObject()->AddComponent<HorizontalLayoutGroup>();
  nested->SetChildControlWidth(false);
  nested->SetChildForceExpandWidth(false);
  MakeRect("n0", {40.0f, 10.0f}, children[0]);
  MakeRect("n1", {40.0f, 10.0f}, children[0]);
  // Set after the nested children exist, so the outer row is laid out with their widths: 40 + 40 =
  // 80.
  row->SetChildForceExpandWidth(false);
  ExpectBox(children[0], {0.0f, 0.0f, 80.0f, 100.0f});
  // A bare rect without a group asks for no width, so it shrinks to 0 after the gap at 80 + 10 =
  // 90. Height is still force-expanded.
  ExpectBox(children[1], {90.0f, 0.0f, 0.0f, 100.0f});
}

}  // namespace
