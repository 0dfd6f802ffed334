/*
 * Tests two helpers that work on a scroll view: one moves the content until an item is centred on
 * a view point, the other decides whether a drag on an item scrolls the view or goes to the item.
 * Both tests share a fixture that builds the view, its content and one item. They read the outcome
 * from the content's offset, and also from the log or from the order in which the item's callbacks
 * ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "list_fixture.h"
#include "runtime/core/debug_log.h"
#include "ui/dragable_in_scroll_rect.h"
#include "ui/scroll_view_item_seeker.h"

namespace {

// A 400 x 500 vertical view over a 400 x 2000 content hanging from its top edge, with a
// 400 x 100 item at the content's top.
class ScrollViewHelpersTest : public test::ListTest {
 protected:
  ScrollViewHelpersTest() {
    view = MakeView({400, 500}, true);
    content = MakeRect("Content", view->transform(), {400, 2000});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    // Content would otherwise glide on after a release and blur the exact offsets checked below.
    scroll->SetInertia(false);
    item = MakeRect("Item", content, {400, 100});
    item->SetAnchorMin({0, 1});
    item->SetAnchorMax({0, 1});
    // The anchor is the content's top left corner and the pivot stays at the centre, so this point
    // is the middle of a 400 x 100 item that touches the top edge.
    item->SetAnchoredPosition({200, -50});
    // The image gives the pointer something to hit; the drag test presses on this item.
    item->gameObject()->AddComponent<rt::Image>();
    Frames(1);
  }

  rt::Ref<rt::RectTransform> MakeRect(const std::string& name, rt::Ref<rt::Transform> parent,
                                      rt::Vector2 size) {
    auto rect = rt::SceneObject::Create(name)->AddComponent<rt::RectTransform>();
    rect->SetParent(parent, false);
    rect->SetSizeDelta(size);
    return rect;
  }

  float Y() const { return content->anchoredPosition().y; }

  rt::Ref<rt::SceneObject> view;
  rt::Ref<rt::RectTransform> content;
  rt::Ref<rt::RectTransform> item;
};

TEST_F(ScrollViewHelpersTest, SeekerLandsTheItemCentreOnTheViewPoint) {
  auto seeker = view->AddComponent<ScrollViewItemSeeker>();
  seeker->scrollRect = scroll;
  seeker->contentTransform = content;
  seeker->viewPointTransform = MakeRect("ViewPoint", view->transform(), {400, 500});
  // The item's centre is 1500 px below the content's top and the view's centre is 250 px below it,
  // so the content must rise by 1500 - 250 = 1250 px. The logged item position of -1250 is the
  // same distance measured from the view's centre.
  item->SetAnchoredPosition({200, -1500});
  rt::LogCapture log;
  seeker->TweenCenterOnItem(item);
  Frames(10);
  EXPECT_TRUE(log.Contains(rt::LogType::Log, "Item Anchor Pos In Scroll: (0.00, -1250.00, 0.00)"));
  EXPECT_TRUE(log.Contains(rt::LogType::Log, "Target Anchor Pos In Scroll: (0.00, 0.00, 0.00)"));
  EXPECT_NEAR(Y(), 1250.0f, 0.5f);
  rt::Vector3 landed = view->transform()->InverseTransformPoint(
      ScrollViewItemSeeker::WorldCentre(*item));
  EXPECT_NEAR(landed.y, 0.0f, 0.5f);

  // A content no larger than the view point does not move along that axis.
  seeker->viewPointTransform->SetSizeDelta({400, 2000});
  seeker->TweenCenterOnItem(item);
  Frames(10);
  EXPECT_NEAR(Y(), 1250.0f, 0.5f);
}

TEST_F(ScrollViewHelpersTest, ShortSideDragsScrollTheViewAndLongerOnesGoToTheItem) {
  auto drag = item->gameObject()->AddComponent<DragableInScrollRect>();
  drag->SetScrollRect(scroll);
  std::vector<std::string> calls;
  drag->onBeginDrag = [&](const auto&) { calls.push_back("begin"); };
  drag->onDrag = [&](const auto&) { calls.push_back("drag"); };
  drag->onEndDrag = [&](const auto&) { calls.push_back("end"); };
  drag->onPointerDown = [&](const auto&) { calls.push_back("down"); };
  drag->onPointerUp = [&](const auto&) { calls.push_back("up"); };
  // The item sits at screen (640, 560).
  events->Press(0, {640, 560});
  events->Move(0, {640, 580});
  // The first move starts the drag, and this one adds 100 px upward. Being 30 px to the side of
  // the press is not yet enough to hand the drag to the item, so the view scrolls and the item
  // sees just the press and the release.
  events->Move(0, {670, 680});
  events->Release(0, {670, 680});
  EXPECT_FLOAT_EQ(Y(), 100.0f);
  EXPECT_FALSE(scroll->dragging());
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));

  calls.clear();
  // The previous drag left the content 100 px up; putting it back places the item under the
  // pointer again.
  content->SetAnchoredPosition({0, 0});
  events->Press(0, {640, 560});
  events->Move(0, {660, 560});
  // At 31 px to the side the item takes over with its begin callback, and the two later moves
  // reach it as drags. Their upward part no longer scrolls the view. On release, up comes before
  // end.
  events->Move(0, {671, 560});
  events->Move(0, {700, 580});
  events->Move(0, {720, 600});
  events->Release(0, {720, 600});
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));
  EXPECT_FALSE(drag->startDrag);
  EXPECT_FLOAT_EQ(Y(), 0.0f);
}

}  // namespace
