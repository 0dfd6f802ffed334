#include <gtest/gtest.h>

#include <string>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/ui/rect_transform.h"

namespace {

using rt::Rect;
using rt::RectTransform;
using rt::Vector2;
using rt::Vector3;

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class RectTransformTest : public testing::Test {
 protected:
  rt::Ref<RectTransform> Element(const std::string& name, const rt::Ref<RectTransform>& parent,
                                 Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                                 Vector2 sizeDelta, Vector2 anchoredPosition = {}) {
    auto object = rt::SceneObject::Create(name);
    auto rect = object->AddComponent<RectTransform>();
    if (parent) rect->SetParent(parent, false);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(anchoredPosition);
    return rect;
  }

  // A 200 x 100 root with its pivot in the middle: its rectangle is (-100, -50, 200, 100).
  rt::Ref<RectTransform> Root() {
    return Element("root", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200.0f, 100.0f});
  }

  rt::Player player;
};

TEST_F(RectTransformTest, ComputesRectAndLocalPositionFromAnchorsPivotAndSize) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect rect;
    Vector3 localPosition;
  };
  const Case cases[] = {
      {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {10, 5},
       {-20, -10, 40, 20}, {10, 5, 0}},
      {"bottom-left point", {0, 0}, {0, 0}, {0, 0}, {40, 20}, {0, 0}, {0, 0, 40, 20},
       {-100, -50, 0}},
      {"top-right point", {1, 1}, {1, 1}, {1, 1}, {40, 20}, {-5, -5}, {-40, -20, 40, 20},
       {95, 45, 0}},
      {"stretched, 50 past every edge", {0, 0}, {1, 1}, {0.5f, 0.5f}, {100, 100}, {0, 0},
       {-150, -100, 300, 200}, {0, 0, 0}},
      {"stretched inset", {0, 0}, {1, 1}, {0, 1}, {-20, -10}, {10, -5}, {0, -90, 180, 90},
       {-90, 45, 0}},
      {"stretched across, pointed up", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {-20, 30}, {0, 0},
       {-90, 0, 180, 30}, {0, 0, 0}},
  };
  auto root = Root();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto rect = Element(c.name, root, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta,
                        c.anchoredPosition);
    ExpectRect(rect->rect(), c.rect);
    ExpectNear(rect->localPosition(), c.localPosition);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, c.anchoredPosition.x);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, c.anchoredPosition.y);
  }
}

TEST_F(RectTransformTest, MaskReachesFiftyPixelsPastEveryEdgeInWorldCorners) {
  auto root = Root();
  root->SetPosition({640, 360, 0});
  auto mask = Element("BLOCK_MASK", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {100, 100});
  auto corners = mask->GetWorldCorners();
  ExpectNear(corners[0], {640 - 150, 360 - 100, 0});
  ExpectNear(corners[1], {640 - 150, 360 + 100, 0});
  ExpectNear(corners[2], {640 + 150, 360 + 100, 0});
  ExpectNear(corners[3], {640 + 150, 360 - 100, 0});
}

TEST_F(RectTransformTest, RootResizePassesDownANestedTreeKeepingAnchoredPositions) {
  auto root = Root();
  auto panel = Element("panel", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20});
  auto corner = Element("corner", panel, {1, 1}, {1, 1}, {1, 1}, {10, 10}, {-2, -3});
  auto fill = Element("fill", corner, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  ExpectNear(corner->localPosition(), {90 - 2, 40 - 3, 0});

  root->SetSizeDelta({400, 300});
  ExpectRect(panel->rect(), {-190, -140, 380, 280});
  ExpectNear(corner->localPosition(), {190 - 2, 140 - 3, 0});
  EXPECT_FLOAT_EQ(corner->anchoredPosition().x, -2);
  ExpectRect(fill->rect(), {-5, -5, 10, 10});
  ExpectNear(corner->position(), {188, 137, 0});

  // A new pivot moves the root's rectangle, not its size: the panel moves with it, the corner
  // stays where it is in the panel.
  root->SetPivot({0, 0});
  ExpectNear(panel->localPosition(), {200, 150, 0});
  ExpectNear(corner->position(), {388, 287, 0});
}

TEST_F(RectTransformTest, LocalPositionWrittenThroughThePlainTransformMovesTheAnchoredPosition) {
  auto root = Root();
  auto rect = Element("left", root, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {10, 10});
  rt::Ref<rt::Transform> plain = rect;
  plain->SetLocalPosition({-80, 5, 0});
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 20);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 5);
}

TEST_F(RectTransformTest, NewParentIsNoticedAndItsRectangleUsed) {
  auto small = Root();
  auto large = Element("large", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 500});
  auto fill = Element("fill", small, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  ExpectRect(fill->rect(), {-100, -50, 200, 100});
  fill->SetParent(large, false);
  ExpectRect(fill->rect(), {-500, -250, 1000, 500});
  large->SetSizeDelta({600, 400});
  ExpectRect(fill->rect(), {-300, -200, 600, 400});
}

TEST_F(RectTransformTest, SettingsChangedRightAfterANewParentKeepTheAnchoredPosition) {
  auto window = Element("window", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 100});
  auto strip = rt::SceneObject::Create("strip")->AddComponent<RectTransform>();
  strip->SetParent(window, false);
  strip->SetAnchorMin({1, 0.5f});
  strip->SetAnchorMax({1, 0.5f});
  EXPECT_EQ(strip->anchoredPosition(), Vector2(0, 0));
  EXPECT_FLOAT_EQ(strip->localPosition().x, 300);
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndRotatedWorldCorners) {
  auto root = Root();
  auto bar = Element("bar", root, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 10});
  bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
  EXPECT_FLOAT_EQ(bar->sizeDelta().x, -150);
  EXPECT_FLOAT_EQ(bar->rect().width, 50);
  bar->SetLocalEulerAngles({0, 0, 90});
  auto corners = bar->GetWorldCorners();
  ExpectNear(corners[0], {5, -25, 0});
  ExpectNear(corners[2], {-5, 25, 0});
}

TEST_F(RectTransformTest, InstantiatedCopyKeepsItsSettings) {
  auto root = Root();
  auto fill = Element("fill", root, {0, 0}, {1, 1}, {0, 0}, {-10, -10}, {3, 4});
  auto copy = rt::Object::Instantiate(fill->gameObject(), root);
  auto copied = copy->GetComponent<RectTransform>();
  ASSERT_TRUE(copied);
  ExpectRect(copied->rect(), fill->rect());
  EXPECT_FLOAT_EQ(copied->anchoredPosition().x, 3);
}

}  // namespace
