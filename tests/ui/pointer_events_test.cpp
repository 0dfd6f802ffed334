/*
 * Drives the event system with presses, moves, releases and scrolls at screen points and compares
 * what reaches the scene objects, or what a raycast hits, with an expected list. The tests build
 * images through the fixture's helpers, attach recorders or small local handlers that append to a
 * log, and then call the event system directly. Events are delivered before those calls return, so
 * no test here steps a frame. Logs are compared whole, so an extra event or a changed order fails
 * a test just as a missing event does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pointer_fixture.h"
#include "runtime/core/camera.h"
#include "runtime/ui/event_trigger.h"
#include "runtime/ui/execute_events.h"
#include "runtime/ui/mask.h"

namespace {

using Log = std::vector<std::string>;
using rt::Vector2;

class PointerEventsTest : public test::PointerTest {};

// One pointer script: presses, moves and releases of touch 0 on a 200 x 200 image at (300, 300)
// that takes both clicks and drags.
struct PointerScript {
  const char* name;
  std::vector<std::pair<char, Vector2>> steps;  // 'p'ress, 'm'ove, 'r'elease
  Log expected;
};

TEST_F(PointerEventsTest, PointerScriptsGiveTheEventsInOrder) {
  const std::vector<PointerScript> scripts = {
      {"click", {{'p', {300, 300}}, {'r', {300, 300}}},
       {"A:enter", "A:down", "A:up", "A:click", "A:exit"}},
      {"move inside the drag threshold is still a click",
       {{'p', {300, 300}}, {'m', {306, 306}}, {'r', {306, 306}}},
       {"A:enter", "A:down", "A:up", "A:click", "A:exit"}},
      {"drag beyond the threshold",
       {{'p', {300, 300}}, {'m', {308, 308}}, {'m', {320, 300}}, {'r', {320, 300}}},
       {"A:enter", "A:down", "A:begin", "A:drag", "A:drag", "A:up", "A:click", "A:end",
        "A:exit"}},
      {"release off the object: no click, a drop where it lands",
       {{'p', {300, 300}}, {'m', {600, 600}}, {'r', {600, 600}}},
       {"A:enter", "A:down", "A:exit", "A:begin", "A:drag", "A:up", "A:end"}},
  };
  auto image = MakeGraphic("A", {300, 300}, {200, 200});
  Record(image);
  for (const PointerScript& script : scripts) {
    SCOPED_TRACE(script.name);
    // One image and one log serve every script, so the previous script's events have to go first.
    // Each script ends with a release, which leaves touch 0 free for the next press.
    log.clear();
    for (const auto& [kind, at] : script.steps) {
      if (kind == 'p') events->Press(0, at);
      if (kind == 'm') events->Move(0, at);
      if (kind == 'r') events->Release(0, at);
    }
    EXPECT_EQ(log, script.expected);
  }
}

// Button spans 250 to 350, so the move to 330 never leaves it: the click is lost to the parent's
// drag, not to the pointer wandering off. The up reaches Button between Panel's begin and its
// first drag, as soon as another object takes the pointer over.
TEST_F(PointerEventsTest, DragOfAParentSendsUpToThePressedChildAndDropsItsClick) {
  auto panel = MakeGraphic("Panel", {300, 300}, {400, 400});
  auto button = MakeGraphic("Button", {300, 300}, {100, 100}, panel->transform());
  // The panel drags, the child takes presses and clicks.
  struct Dragger : rt::Behaviour, rt::IBeginDragHandler, rt::IDragHandler, rt::IEndDragHandler {
    Log* log = nullptr;
    void OnBeginDrag(rt::PointerEventData&) override { log->push_back("Panel:begin"); }
    void OnDrag(rt::PointerEventData&) override { log->push_back("Panel:drag"); }
    void OnEndDrag(rt::PointerEventData&) override { log->push_back("Panel:end"); }
  };
  panel->gameObject()->AddComponent<Dragger>()->log = &log;
  struct Presser : rt::Behaviour, rt::IPointerDownHandler, rt::IPointerUpHandler,
                   rt::IPointerClickHandler {
    Log* log = nullptr;
    void OnPointerDown(rt::PointerEventData&) override { log->push_back("Button:down"); }
    void OnPointerUp(rt::PointerEventData&) override { log->push_back("Button:up"); }
    void OnPointerClick(rt::PointerEventData&) override { log->push_back("Button:click"); }
  };
  button->gameObject()->AddComponent<Presser>()->log = &log;

  events->Press(0, {300, 300});
  events->Move(0, {330, 300});
  // Back at the point of the press, yet the release gives no click: once dropped, the click does
  // not return.
  events->Move(0, {300, 300});
  events->Release(0, {300, 300});
  EXPECT_EQ(log, (Log{"Button:down", "Panel:begin", "Button:up", "Panel:drag", "Panel:drag",
                      "Panel:end"}));
}

// Each neighbouring pair in the expected list settles one rule. Effect beats Ordered although its
// canvas has order -5 against 10, so the layer counts before the order. Ordered beats Over by
// order 10 against 0, and Over beats Under, its sibling made earlier on the same canvas.
TEST_F(PointerEventsTest, TopmostHitFollowsSortingLayerThenOrderThenDrawOrder) {
  auto effects = MakeCanvas("Effects", "UI_EFFECT", -5);
  auto front = MakeCanvas("Front", "Default", 10);
  auto under = MakeGraphic("Under", {300, 300}, {200, 200});
  auto over = MakeGraphic("Over", {300, 300}, {200, 200});
  auto ordered = MakeGraphic("Ordered", {300, 300}, {200, 200}, front->transform());
  auto effect = MakeGraphic("Effect", {300, 300}, {200, 200}, effects->transform());

  std::vector<std::string> names;
  for (const rt::RaycastResult& hit : events->RaycastAll({300, 300})) {
    names.push_back(hit.gameObject->name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Effect", "Ordered", "Over", "Under"}));

  Record(effect);
  // Under records as well, to show that an object below the topmost hit gets no events.
  Record(under);
  Click({300, 300});
  EXPECT_EQ(log, (Log{"Effect:enter", "Effect:down", "Effect:up", "Effect:click",
                      "Effect:exit"}));
}

TEST_F(PointerEventsTest, RaycastSkipsWhatCannotBeHit) {
  auto parent = MakeGraphic("Parent", {300, 300}, {200, 200});
  auto target = MakeGraphic("Target", {300, 300}, {200, 200}, parent->transform());
  // With the parent out of the raycast, an empty result can only mean that the child was refused.
  parent->SetRaycastTarget(false);
  auto topHit = [&] {
    auto hits = events->RaycastAll({300, 300});
    return hits.empty() ? std::string("none") : hits.front().gameObject->name();
  };
  EXPECT_EQ(topHit(), "Target");

  target->SetEnabled(false);
  EXPECT_EQ(topHit(), "none");
  // Each case undoes its change, so that the next refusal has a single cause.
  target->SetEnabled(true);

  auto group = parent->gameObject()->AddComponent<rt::CanvasGroup>();
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(topHit(), "none");
  group->SetBlocksRaycasts(true);

  // A mask on the parent refuses points outside its own, smaller rectangle.
  auto rect = parent->gameObject()->GetComponent<rt::RectTransform>();
  // The mask now spans 290 to 310 while the child still spans 200 to 400, so (350, 350) is on the
  // child and outside the mask.
  rect->SetSizeDelta({20, 20});
  target->gameObject()->GetComponent<rt::RectTransform>()->SetSizeDelta({200, 200});
  parent->gameObject()->AddComponent<rt::Mask>();
  EXPECT_EQ(topHit(), "Target");
  EXPECT_TRUE(events->RaycastAll({350, 350}).empty());

  canvas->gameObject()->GetComponent<rt::GraphicRaycaster>()->SetEnabled(false);
  EXPECT_EQ(topHit(), "none");
}

TEST_F(PointerEventsTest, CameraCanvasIsHitThroughItsCamera) {
  auto cameraObject = rt::SceneObject::Create("Camera");
  cameraObject->transform()->SetPosition({0, 0, -10});
  auto camera = cameraObject->AddComponent<rt::Camera>();
  canvas->SetRenderMode(rt::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  canvas->SetPlaneDistance(5);
  auto object = rt::SceneObject::Create("Centre");
  auto rect = object->AddComponent<rt::RectTransform>();
  // The fixture's MakeGraphic places by a world position equal to the screen point, which suits an
  // overlay canvas. Here the canvas hangs in front of a camera, so the image is placed relative to
  // its parent instead: 100 wide at the centre, it is hit at 640 and missed 80 pixels to the
  // right.
  rect->SetParent(canvas->transform(), false);
  rect->SetSizeDelta({100, 100});
  rect->SetAnchoredPosition({0, 0});
  object->AddComponent<rt::Image>();

  EXPECT_EQ(events->RaycastAll({640, 360}).size(), 1u);
  EXPECT_TRUE(events->RaycastAll({640 + 80, 360}).empty());
}

// The second touch starts and ends inside the first one's press. Its three release events must
// come out complete without disturbing A, which gets its own click afterwards.
TEST_F(PointerEventsTest, PointersAreIndependentAndTouchesLeaveOnRelease) {
  auto a = MakeGraphic("A", {200, 200}, {100, 100});
  auto b = MakeGraphic("B", {600, 200}, {100, 100});
  Record(a);
  Record(b);
  events->Press(0, {200, 200});
  events->Press(1, {600, 200});
  EXPECT_TRUE(events->IsPointerOverGameObject(0));
  EXPECT_TRUE(events->IsPointerOverGameObject(1));
  events->Release(1, {600, 200});
  events->Release(0, {200, 200});
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "B:enter", "B:down", "B:up", "B:click", "B:exit",
                      "A:up", "A:click", "A:exit"}));
  EXPECT_FALSE(events->IsPointerOverGameObject(0));

  // The mouse hovers without a press and stays over what it left released on.
  log.clear();
  events->Move(rt::EventSystem::kMousePointerId, {200, 200});
  // Touch 0 has already left, so the call without an argument can only be true because of the
  // mouse.
  EXPECT_TRUE(events->IsPointerOverGameObject());
  events->Move(rt::EventSystem::kMousePointerId, {600, 200});
  EXPECT_EQ(log, (Log{"A:enter", "A:exit", "B:enter"}));
  EXPECT_TRUE(events->IsScreenPointOverUI({600, 200}));
  EXPECT_FALSE(events->IsScreenPointOverUI({900, 600}));
}

// Entering goes from the child up to the panel. Going from Left to Right leaves the panel out,
// since it is an ancestor of both, and the last point, outside the panel's 100 to 500, exits from
// the child upwards.
TEST_F(PointerEventsTest, EnterAndExitWalkTheHierarchyBelowTheSharedParent) {
  auto panel = MakeGraphic("Panel", {300, 300}, {400, 400});
  auto left = MakeGraphic("Left", {200, 300}, {100, 100}, panel->transform());
  auto right = MakeGraphic("Right", {400, 300}, {100, 100}, panel->transform());
  Record(panel);
  Record(left);
  Record(right);
  events->Move(rt::EventSystem::kMousePointerId, {200, 300});
  events->Move(rt::EventSystem::kMousePointerId, {400, 300});
  events->Move(rt::EventSystem::kMousePointerId, {1000, 700});
  EXPECT_EQ(log, (Log{"Left:enter", "Panel:enter", "Left:exit", "Right:enter", "Right:exit",
                      "Panel:exit"}));
}

TEST_F(PointerEventsTest, ScrollGoesToTheNearestHandlerAbove) {
  auto panel = MakeGraphic("Panel", {300, 300}, {400, 400});
  MakeGraphic("Child", {300, 300}, {100, 100}, panel->transform());
  Record(panel);
  // The child on top has no handler, so the scroll climbs to Panel. The scroll also updates what
  // the pointer is over, hence the enter first.
  events->Scroll(rt::EventSystem::kMousePointerId, {300, 300}, {0, 1});
  EXPECT_EQ(log, (Log{"Panel:enter", "Panel:scroll"}));
}

TEST_F(PointerEventsTest, EventTriggerRunsItsEntriesOfTheKindAndSurvivesEditsWhileRunning) {
  auto image = MakeGraphic("A", {300, 300}, {100, 100});
  auto trigger = image->gameObject()->AddComponent<rt::EventTrigger>();
  int clicks = 0;
  int downs = 0;
  trigger->AddEntry(rt::EventTriggerType::PointerDown).callback.AddListener([&](auto&) {
    ++downs;
    // Clears the list that holds the entry being run. The click entry goes with it, so the later
    // release finds nothing to call and clicks stays 0.
    trigger->triggers().clear();
  });
  trigger->AddEntry(rt::EventTriggerType::PointerClick).callback.AddListener([&](auto&) {
    ++clicks;
  });
  Click({300, 300});
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerEventsTest, AHandlerThatReleasesThePointerInsideItsPressIsSafe) {
  auto image = MakeGraphic("A", {300, 300}, {100, 100});
  struct Releaser : rt::Behaviour, rt::IPointerDownHandler {
    void OnPointerDown(rt::PointerEventData& data) override {
      // Runs while Press is still delivering the down event, so Press must not assume afterwards
      // that the pointer is still pressed.
      rt::EventSystem::current()->Release(data.pointerId, data.position);
    }
  };
  image->gameObject()->AddComponent<Releaser>();
  events->Press(0, {300, 300});
  EXPECT_FALSE(events->IsPressed(0));
  // A release with nothing pressed has no visible result to check; the test only needs the call to
  // return.
  events->Release(0, {300, 300});
}

}  // namespace
