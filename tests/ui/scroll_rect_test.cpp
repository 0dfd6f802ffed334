/*
 * Drives a vertical scroll view with simulated pointer events and frames, and reads the result
 * from the content's anchored position, the view's velocity and its normalized position. The
 * scrollable range is the content height minus the view height, 2000 - 500 = 1500 px, and most
 * expected numbers follow from it. Pointer moves shift the content; frames then apply the glide,
 * the spring back and the change notifications, so tests step frames before they check those.
 */
#include <gtest/gtest.h>

#include <vector>

#include "list_fixture.h"
#include "runtime/ui/scrollbar.h"

namespace {

// A 400 x 500 view over a 400 x 2000 content hanging from its top edge.
class ScrollRectTest : public test::ListTest {
 protected:
  ScrollRectTest() {
    auto view = MakeView({400, 500}, true);
    auto object = rt::SceneObject::Create("Content");
    content = object->AddComponent<rt::RectTransform>();
    content->SetParent(view->transform(), false);
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({400, 2000});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    Frames(1);
  }

  // Drags the pointer up by `by` screen pixels in steps of 50 px, one frame per step.
  void DragUp(float by, bool release = true) {
    events->Press(0, {640, 200});
    float y = 200;
    // A distance that is not a multiple of 50 is rounded up to the next step. The frame after each
    // move gives the view time over which to measure a velocity.
    for (float moved = 0; moved < by; moved += 50) {
      y += 50;
      events->Move(0, {640, y});
      Frames(1);
    }
    if (release) events->Release(0, {640, y});
  }

  float Y() const { return content->anchoredPosition().y; }

  rt::Ref<rt::RectTransform> content;
};

TEST_F(ScrollRectTest, DragMovesOnlyTheScrollingAxis) {
  // Without inertia nothing moves after the release, so the position can be compared exactly.
  scroll->SetInertia(false);
  events->Press(0, {640, 200});
  events->Move(0, {660, 220});
  // The earlier 20 px move only starts the drag, so the content follows 420 - 220 = 200 px. The
  // 100 px sideways are dropped because the view scrolls vertically.
  events->Move(0, {760, 420});
  events->Release(0, {760, 420});
  EXPECT_FLOAT_EQ(Y(), 200.0f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
  Frames(3);
  EXPECT_FLOAT_EQ(Y(), 200.0f);
}

TEST_F(ScrollRectTest, ElasticOverscrollStretchesLessThanThePointerAndSpringsBack) {
  events->Press(0, {640, 400});
  events->Move(0, {640, 380});
  events->Move(0, {640, 180});
  Frames(1);
  // 200 px past the top edge show as a rubber band of less than that.
  EXPECT_LT(Y(), 0.0f);
  EXPECT_GT(Y(), -200.0f);
  events->Release(0, {640, 180});
  Frames(15);
  EXPECT_NEAR(Y(), 0.0f, 0.5f);
  // The spring must end at exactly zero velocity, not at a small remainder.
  EXPECT_EQ(scroll->velocity(), rt::Vector2::zero());
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEdges) {
  scroll->SetMovementType(rt::ScrollRect::MovementType::Clamped);
  // The pointer goes well past the 1500 px range, so the content stops at its bottom edge, where
  // the normalized position is 0.
  DragUp(2500);
  EXPECT_FLOAT_EQ(Y(), 1500.0f);
  Frames(10);
  EXPECT_FLOAT_EQ(Y(), 1500.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, ReleasedContentGlidesAndDecelerates) {
  DragUp(300);
  float released = Y();
  float speed = scroll->velocity().y;
  EXPECT_GT(speed, 100.0f);
  Frames(10);
  EXPECT_GT(Y(), released);
  // One second leaves decelerationRate of the velocity.
  EXPECT_NEAR(scroll->velocity().y, speed * 0.135f, speed * 0.02f);
  Frames(60);
  // Decay by a factor alone would not reach zero in 60 frames, so a very small velocity has to be
  // set to exactly zero.
  EXPECT_EQ(scroll->velocity(), rt::Vector2::zero());

  scroll->SetVelocity({0, 500});
  // Turning inertia off makes the view drop a velocity that was already set.
  scroll->SetInertia(false);
  float before = Y();
  Frames(2);
  EXPECT_FLOAT_EQ(Y(), before);
}

TEST_F(ScrollRectTest, NormalizedPositionScrollbarAndValueChangedAgree) {
  auto barObject = rt::SceneObject::Create("Bar");
  barObject->AddComponent<rt::RectTransform>()->SetParent(canvas->transform(), false);
  auto bar = barObject->AddComponent<rt::Scrollbar>();
  scroll->SetVerticalScrollbar(bar);
  std::vector<rt::Vector2> changes;
  scroll->onValueChanged().AddListener([&](rt::Vector2 value) { changes.push_back(value); });

  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  scroll->SetVerticalNormalizedPosition(0.25f);
  // Position 1 is the top, so 0.25 means (1 - 0.25) * 1500 = 1125 px down. The bar's size is the
  // visible share, 500 / 2000, which happens to be 0.25 as well.
  EXPECT_FLOAT_EQ(Y(), 1125.0f);
  Frames(1);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FLOAT_EQ(changes[0].y, 0.25f);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  EXPECT_FLOAT_EQ(bar->size(), 0.25f);

  // Moving the bar shifts the content at once, while the listener is checked after a frame. A
  // further frame without movement must not notify it again.
  bar->SetValue(1.0f);
  EXPECT_FLOAT_EQ(Y(), 0.0f);
  Frames(1);
  EXPECT_EQ(changes.size(), 2u);
  Frames(1);
  EXPECT_EQ(changes.size(), 2u);
}

}  // namespace
