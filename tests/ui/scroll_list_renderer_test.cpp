/*
 * Exercises a scrolling list that shows many items through a small pool of reused cells. Tests
 * build a list with the shared fixture, change its scroll offset, items or callbacks, run frames,
 * and then compare the shown cells with those the offset calls for. The frame matters: cells are
 * refilled during it, not when the content is moved. The second fixture adds what is needed to
 * animate a row from one index to another, where a flying copy stands in for the moved row while
 * the rows between shift by one line.
 */
#include <gtest/gtest.h>

#include <vector>

#include "list_fixture.h"
#include "runtime/core/debug_log.h"

namespace {

using Quillory::UI::ScrollListRenderer;

class ScrollListRendererTest : public test::ListTest {
 protected:
  // The content hangs from the top, so this is 0 at the start of the list and grows as it scrolls
  // down.
  float Offset() const { return list->uiRectContainer->anchoredPosition().y; }
};

TEST_F(ScrollListRendererTest, MakesOneViewportOfCellsPlusOneLine) {
  struct Case {
    int items;
    int multiple;
    std::size_t cells;
  };
  // The pool is one viewport of lines plus one, times the cells per line, but no larger than the
  // item count. With a 500 px view and 100 px lines that is 5 + 1 = 6 lines: 6 cells at one per
  // line, 18 at three per line, and 3 when there are only 3 items.
  for (const Case& c : {Case{100, 1, 6}, Case{100, 3, 18}, Case{1000, 1, 6}, Case{3, 1, 3}}) {
    SCOPED_TRACE(testing::Message() << c.items << " items, " << c.multiple << " per line");
    MakeList();
    list->multipleCount = c.multiple;
    InitList(c.items, {400.0f / static_cast<float>(c.multiple), 100});
    EXPECT_EQ(list->itemList().size(), c.cells);
    EXPECT_EQ(made.size(), c.cells);
    // The record of made cells spans all the cases, so it is emptied before the next list is
    // built.
    made.clear();
  }
}

TEST_F(ScrollListRendererTest, VisibleCellsFollowDragsAndNormalizedPositions) {
  MakeList();
  InitList(1000);
  EXPECT_FLOAT_EQ(list->uiRectContainer->rect().height, 100000.0f);
  Frames(1);
  EXPECT_EQ(ShownBySlot(), ExpectedVisible(0, 500, 1000));

  // Half a line of offset cuts a row at both ends, so 50 to 550 touches six lines. This is the
  // case that needs the extra line of cells.
  list->uiRectContainer->SetAnchoredPosition({0, 50});
  Frames(1);
  EXPECT_EQ(ShownBySlot(), ExpectedVisible(50, 500, 1000));

  // A drag up scrolls down; the glide after the release keeps every visible cell right.
  events->Press(0, {640, 300});
  // The first 20 px only start the drag. The content moves by the next 250 px, from 320 to 570,
  // which on top of the offset of 50 gives 300.
  events->Move(0, {640, 320});
  events->Move(0, {640, 570});
  Frames(1);
  events->Release(0, {640, 570});
  EXPECT_NEAR(Offset(), 300.0f, 0.01f);
  for (int frame = 0; frame < 5; ++frame) {
    Frames(1);
    EXPECT_EQ(ShownBySlot(), ExpectedVisible(Offset(), 500, 1000));
  }
  EXPECT_GT(Offset(), 300.0f);

  scroll->StopMovement();
  scroll->SetVerticalNormalizedPosition(0.5f);
  // The scrollable range is 100000 - 500 = 99500, so halfway is 49750. Position 0 is the bottom of
  // the list, hence 99500 further down.
  EXPECT_NEAR(Offset(), 49750.0f, 0.5f);
  Frames(1);
  EXPECT_EQ(ShownBySlot(), ExpectedVisible(Offset(), 500, 1000));
  scroll->SetVerticalNormalizedPosition(0.0f);
  Frames(2);
  EXPECT_EQ(ShownBySlot(), ExpectedVisible(99500, 500, 1000));
  EXPECT_EQ(list->itemList().size(), 6u);
  EXPECT_EQ(made.size(), 6u);
}

TEST_F(ScrollListRendererTest, RemovingAndAddingItemsRefillsTheVisibleCells) {
  MakeList();
  InitList(10);
  Frames(1);
  // The arguments are data indices, not positions: after 1 is gone, 5 still means the item
  // numbered 5. An index that is not in the list, such as 42, is ignored and triggers no removal
  // callback.
  list->RemoveItem(1);
  list->RemoveItem(5);
  list->RemoveItem(10);
  list->RemoveItem(42);
  EXPECT_EQ(removed, (std::vector<int>{1, 5, 10}));
  EXPECT_EQ(list->indexList(), (std::vector<int>{2, 3, 4, 6, 7, 8, 9}));
  // Seven items are left for six cells, so the pool keeps its size and the cells are refilled
  // instead.
  EXPECT_EQ(list->itemList().size(), 6u);
  Frames(1);
  std::map<int, int> expected = {{2, 2}, {3, 3}, {4, 4}, {6, 6}, {7, 7}};
  EXPECT_EQ(ShownBySlot(), expected);

  list->AddItem(2);
  // Numbering goes on from the last index left, 9, so the new items are 10 and 11 even though 10
  // was removed earlier. Nine items make 900 px, and 400 is then the largest offset.
  EXPECT_EQ(list->indexList().back(), 11);
  EXPECT_FLOAT_EQ(list->uiRectContainer->rect().height, 900.0f);
  list->uiRectContainer->SetAnchoredPosition({0, 400});
  Frames(1);
  expected = {{7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}};
  EXPECT_EQ(ShownBySlot(), expected);
}

TEST_F(ScrollListRendererTest, RemovingFromAListWithACellPerItemDestroysThatCell) {
  MakeList();
  InitList(3);
  Frames(1);
  rt::Ref<rt::SceneObject> second = list->itemList()[1]->gameObject();
  list->RemoveItem(2);
  Frames(1);
  // The handle reads as empty once its object has been destroyed, which is checked after a frame
  // has run.
  EXPECT_FALSE(second);
  EXPECT_EQ(list->itemList().size(), 2u);
  EXPECT_EQ(ShownBySlot(), (std::map<int, int>{{1, 1}, {3, 3}}));
}

TEST_F(ScrollListRendererTest, AddingBeforeInitLogsAndStartsAtZero) {
  MakeList();
  rt::LogCapture log;
  // A list initialized with no items does not update. Items added to it are numbered from 0, while
  // a normal list numbers them from 1.
  InitList(0);
  EXPECT_FALSE(list->enbleUpdate());
  list->AddItem(2);
  EXPECT_TRUE(log.Contains(rt::LogType::Log, "Need to initialize the scroll list first!"));
  EXPECT_EQ(list->indexList(), (std::vector<int>{0, 1}));
}

TEST_F(ScrollListRendererTest, ADirtyCellStaysHiddenUntilItsSlotLeaves) {
  MakeList();
  InitList(100);
  Frames(1);
  rt::Ref<Quillory::UI::ScrollListItem> first = list->itemList()[0];
  ASSERT_EQ(first->tempIndex, 1);
  // A dirty cell is hidden and is not refilled while it keeps its slot. An offset of 150 pushes
  // the first line out of view, so the cell is reused for another item, which shows it again and
  // clears the flag.
  first->SetDirty(true);
  int before = fills;
  Frames(1);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_EQ(fills, before);
  list->uiRectContainer->SetAnchoredPosition({0, 150});
  Frames(1);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_FALSE(first->Dirty());
}

TEST_F(ScrollListRendererTest, ScrollingToAnItemBringsItsLineIntoViewWithinTheContent) {
  struct Case {
    int items;
    int multiple;
    int target;
    float offset;
  };
  // The last items clamp to the end of the content; 0 is not a data index.
  for (const Case& c : {Case{100, 1, 30, 2900}, Case{100, 1, 99, 9500}, Case{100, 3, 31, 1000},
                        Case{100, 1, 0, 0}, Case{4, 1, 3, 0}}) {
    SCOPED_TRACE(testing::Message() << "item " << c.target);
    MakeList();
    list->multipleCount = c.multiple;
    InitList(c.items, {400.0f / static_cast<float>(c.multiple), 100});
    list->MoveTargetItemByIndex(c.target, 0.5f);
    Frames(2);
    // Partway through the 0.5 s move the offset must not have run past its goal; the five further
    // frames let it finish.
    EXPECT_LT(Offset(), c.offset + 0.01f);
    Frames(5);
    EXPECT_FLOAT_EQ(Offset(), c.offset);
    Frames(1);
    EXPECT_EQ(ShownBySlot().count(c.target), c.target == 0 ? 0u : 1u);
  }
}

TEST_F(ScrollListRendererTest, ZeroCellSizeCountsAsOneLine) {
  MakeList();
  rt::LogCapture log;
  // A zero height cannot divide the view into lines, so the view counts as one line and the spare
  // line makes two cells.
  InitList(10, {400, 0});
  EXPECT_EQ(list->itemList().size(), 2u);
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "counted as one line"));
  Frames(1);
}

TEST_F(ScrollListRendererTest, CallbacksMayRebuildOrDestroyTheList) {
  MakeList();
  bool rebuilt = false;
  // The fill callback replaces the list while it is being filled. The pass in progress must not
  // carry on with the 50-item state, and the flag keeps the rebuild from happening twice.
  list->InitList(
      50, Maker(),
      [this, &rebuilt](int, int index) {
        if (index == 2 && !rebuilt) {
          rebuilt = true;
          InitList(20);
        }
      },
      nullptr);
  Frames(2);
  EXPECT_TRUE(rebuilt);
  EXPECT_EQ(list->indexList().size(), 20u);
  EXPECT_EQ(ShownBySlot(), ExpectedVisible(0, 500, 20));

  list->InitList(
      5,
      [this](int key) {
        // The maker destroys the list and still returns a cell. The list must stay empty after
        // that, and the following frame must cope with it.
        list->Destroy();
        return Maker()(key);
      },
      Filler(), nullptr);
  EXPECT_TRUE(list->itemList().empty());
  Frames(1);
}

class ScrollListMoveTest : public ScrollListRendererTest {
 protected:
  // The copy starts inactive, so a test that finds it active knows that the list switched it on.
  rt::Ref<rt::SceneObject> MakeCopy() {
    auto copy = rt::SceneObject::Create("copy");
    auto rect = copy->AddComponent<rt::RectTransform>();
    rect->SetParent(canvas->transform(), false);
    rect->SetSizeDelta({400, 100});
    copy->SetActive(false);
    return copy;
  }

  // Cells are reused, so a row is found by the data index it shows now, not by its place in the
  // pool. When no cell shows the index, a failure is recorded and 0 is returned so the test can go
  // on.
  float CellY(int dataIndex) {
    for (const auto& cell : list->itemList()) {
      if (cell->tempIndex == dataIndex) return cell->uiRect->anchoredPosition().y;
    }
    ADD_FAILURE() << "no cell shows " << dataIndex;
    return 0;
  }
};

TEST_F(ScrollListMoveTest, MovingDownFliesTheCopyAndShiftsTheRowsBetweenUpByOne) {
  MakeList();
  InitList(10);
  Frames(1);
  auto copy = MakeCopy();
  int completed = 0;
  // Item n rests at -(n - 1) * 100. Moving 2 to 4 lifts item 3 from -200 to -100 and item 4 from
  // -300 to -200, leaves item 5 at -400, and opens the gap at -300 for the moved row. Normal
  // updating is off until the move ends.
  list->MoveItemToIndex(2, 4, copy, [&] { ++completed; }, 0);
  EXPECT_EQ(list->moveStatus(), ScrollListRenderer::MoveStatus::Start);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_FALSE(list->enbleUpdate());
  Frames(11);
  EXPECT_EQ(list->moveStatus(), ScrollListRenderer::MoveStatus::Move);
  EXPECT_TRUE(copy->activeSelf());
  Frames(20);
  EXPECT_EQ(list->moveStatus(), ScrollListRenderer::MoveStatus::Null);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(CellY(3), -100.0f);
  EXPECT_FLOAT_EQ(CellY(4), -200.0f);
  EXPECT_FLOAT_EQ(CellY(5), -400.0f);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(list->enbleUpdate());
}

TEST_F(ScrollListMoveTest, MovingUpShiftsTheRowsDownAndASameIndexMoveOnlyCompletes) {
  MakeList();
  InitList(10);
  Frames(1);
  auto copy = MakeCopy();
  int completed = 0;
  // Equal indices complete inside the call, before any frame runs, and leave the move status
  // untouched.
  list->MoveItemToIndex(3, 3, copy, [&] { ++completed; }, 0);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(list->moveStatus(), ScrollListRenderer::MoveStatus::Null);

  // The opposite direction pushes rows down: item 1 goes from 0 to -100 and item 3 from -200 to
  // -300.
  list->MoveItemToIndex(4, 1, copy, [&] { ++completed; }, 0);
  Frames(45);
  EXPECT_EQ(completed, 2);
  EXPECT_FLOAT_EQ(CellY(1), -100.0f);
  EXPECT_FLOAT_EQ(CellY(3), -300.0f);
}

TEST_F(ScrollListMoveTest, ATailInsertDoesNotLowerTheNextMovesTarget) {
  MakeList();
  InitList(3);
  Frames(1);
  auto copy = MakeCopy();
  // With three items, index 4 is one past the last and means an insert at the tail. The next move
  // has to clear that flag again. Both moves also run without a completion callback.
  list->MoveItemToIndex(1, 4, copy, nullptr, 0);
  EXPECT_TRUE(list->isInsertToTail());
  Frames(30);
  EXPECT_EQ(list->moveStatus(), ScrollListRenderer::MoveStatus::Null);
  list->MoveItemToIndex(3, 1, copy, nullptr, 0);
  EXPECT_FALSE(list->isInsertToTail());
  Frames(45);
  EXPECT_EQ(list->moveStatus(), ScrollListRenderer::MoveStatus::Null);
}

}  // namespace
