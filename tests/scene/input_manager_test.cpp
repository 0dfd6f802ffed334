/*
 * Feeds scripted touches and accelerations to the gesture recogniser and compares the listener
 * calls, in order, with an expected log. A frame publishes its touches through the static
 * TouchInput, steps the player and then updates the recogniser, which calls the listeners. The
 * second fixture adds a UI panel for presses to land on. Some tests bypass the frames: they drive
 * the event system by hand or call Check on a sample of their own.
 */
#include "scene/input_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/camera.h"
#include "runtime/core/layer_mask.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/core/touch_input.h"
#include "runtime/core/transform.h"
#include "runtime/physics/box_collider.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/graphic_raycaster.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_components.h"
#include "scene/drag_and_raycast.h"
#include "scene/event_trigger_pass_through.h"

namespace {

using Log = std::vector<std::string>;
using rt::TouchPhase;
using rt::Vector2;
using rt::Vector3;
using State = InputManager::InputState;

constexpr int kGroundLayer = 8;
// Hold times in the tests follow from this step: twenty frames make one second.
constexpr float kDt = 0.05f;
// The screen centre, over the house.
const Vector2 kHouse{400.0f, 300.0f};
// Over the ground only.
const Vector2 kField{600.0f, 450.0f};

// An 800 x 600 screen seen by an orthographic camera looking straight down (1 pixel is 1/60 of
// a world unit), a ground plane on the "ground" layer and a 2 x 2 house at the origin.
class InputManagerTest : public testing::Test {
 protected:
  InputManagerTest() {
    // Layer names are static and outlive a fixture, so the name is registered only while it is
    // still unknown.
    if (rt::LayerMask::NameToLayer("ground") < 0) rt::LayerMask::SetLayerName(kGroundLayer, "ground");
    rt::Screen::SetSize(800, 600);
    auto eye = rt::SceneObject::Create("camera");
    eye->SetTag(rt::Camera::kMainCameraTag);
    camera = eye->AddComponent<rt::Camera>();
    camera->SetOrthographic(true);
    eye->transform()->SetPosition({0.0f, 20.0f, 0.0f});
    eye->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    // Boxes are centred on their position: the top of the ground lies at y = 0, and the house
    // stands on it from y = 0 to 2.
    ground = Box("ground", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f}, true);
    house = Box("house", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, false);
    Manager().Awake();
    Listen();
  }
  ~InputManagerTest() override {
    // The listeners capture this fixture, so the recogniser holding them is retired here and the
    // next test gets another instance. The tolerance is static and would carry over, hence the
    // separate reset.
    Manager().Destroy();
    InputManager::_tolerance = {};
  }

  // Looked up on each call instead of being stored, because Instance returns a different object
  // after Destroy.
  static InputManager& Manager() { return InputManager::Instance(); }

  rt::Ref<rt::BoxCollider> Box(const std::string& name, Vector3 at, Vector3 size, bool onGround) {
    auto object = rt::SceneObject::Create(name);
    if (onGround) object->SetLayer(kGroundLayer);
    auto box = object->AddComponent<rt::BoxCollider>();
    box->SetSize(size);
    object->transform()->SetPosition(at);
    return box;
  }

  // All listeners write to one log, so a test can check the order across different kinds of
  // gesture. Progress and scale values are kept apart because the log holds names alone.
  void Listen() {
    auto record = [this](const char* name) {
      return [this, name](const std::shared_ptr<CustomInput>& sample) {
        log.push_back(name);
        if (std::string(name) == "long") progress.push_back(sample->progress);
        if (std::string(name) == "scale") scales.push_back(sample->scale);
      };
    };
    auto& m = Manager();
    m.AddDragListener(record("dragging"), record("begin"), record("end"));
    m.AddClickListener(record("click"));
    m.AddRoamListener(record("roam"));
    m.AddLongPressListener(record("long"), [this] { log.push_back("cancel"); });
    m.AddScaleListener(record("scale"));
    m.AddUpDownListener(record("down"), record("up"));
    m.AddShakeListener([this] { log.push_back("shake"); });
  }

  // One frame with the given touches; the first pointer's button follows the first touch.
  void Frame(std::vector<rt::Touch> touches) {
    // Both flags are worked out before the touches are moved into TouchInput below, after which
    // the vector must not be read.
    const bool held = !touches.empty() && touches[0].phase != TouchPhase::Ended &&
                      touches[0].phase != TouchPhase::Canceled;
    const bool wentDown = !touches.empty() && touches[0].phase == TouchPhase::Began;
    // Without touches the pointer keeps its last position.
    if (!touches.empty()) {
      rt::TouchInput::SetMousePosition({touches[0].position.x, touches[0].position.y, 0.0f});
    }
    rt::TouchInput::SetMouseButton(held, wentDown);
    rt::TouchInput::SetTouches(std::move(touches));
    player.Step(kDt);
    Manager().Update();
  }
  // The delta is passed on as given and not derived from the previous position, so a finger can
  // change place while its touch reports no movement.
  void Finger(Vector2 at, TouchPhase phase, Vector2 delta = {}) {
    Frame({rt::Touch{0, at, delta, phase}});
  }
  // A press at the point, held still for that many frames, then released there.
  void Hold(Vector2 at, int stillFrames) {
    Finger(at, TouchPhase::Began);
    for (int i = 0; i < stillFrames; ++i) Finger(at, TouchPhase::Stationary);
    Finger(at, TouchPhase::Ended);
  }

  rt::Player player;
  rt::Ref<rt::Camera> camera;
  rt::Ref<rt::BoxCollider> ground;
  rt::Ref<rt::BoxCollider> house;
  Log log;
  std::vector<float> progress;
  std::vector<float> scales;
};

Log Without(const Log& in, const std::string& name) {
  Log out;
  for (const auto& entry : in) {
    if (entry != name) out.push_back(entry);
  }
  return out;
}

TEST_F(InputManagerTest, HoldTimeDecidesBetweenClickAndLongPress) {
  struct Case {
    const char* name;
    int stillFrames;  // still frames of 0.05 s between the press and the release frame
    Log expected;     // long-press calls left out
    int longCalls;
    State afterHold;
  };
  // The release frame counts towards the named time: 4 still frames plus the release are 5 * 0.05
  // = 0.25 s, 9 give 0.5 s and 15 give 0.8 s.
  const Case cases[] = {
      {"0.25 s: a click", 4, {"down", "click", "up"}, 0, State::pressdown},
      {"0.5 s: long-press progress, then cancelled", 9, {"down", "cancel", "up"}, 3,
       State::pressdown},
      {"0.8 s: the long press fires", 15, {"down", "cancel", "up"}, 8, State::longpress},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    progress.clear();
    Finger(kHouse, TouchPhase::Began);
    for (int i = 0; i < c.stillFrames; ++i) Finger(kHouse, TouchPhase::Stationary);
    EXPECT_EQ(Manager().state, c.afterHold);
    Finger(kHouse, TouchPhase::Ended);
    // Long-press calls repeat while the finger is held, so they are filtered out of the order
    // check and verified below by their number and rising values.
    EXPECT_EQ(Without(log, "long"), c.expected);
    EXPECT_EQ(static_cast<int>(progress.size()), c.longCalls);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
    for (float p : progress) {
      EXPECT_GT(p, 0.0f);
      EXPECT_LE(p, 1.0f);
    }
    if (c.afterHold == State::longpress) {
      EXPECT_EQ(progress.back(), 1.0f);
    }
    // The cases share one recogniser, so each has to end idle or the next press would start from a
    // stale state.
    EXPECT_EQ(Manager().state, State::none);
  }
}

TEST_F(InputManagerTest, MovingAPressStartsADragThatEndsOnRelease) {
  // On the ground one pixel is enough, and no long press ever comes.
  Finger(kField, TouchPhase::Began);
  Finger(kField + Vector2(1.0f, 0.0f), TouchPhase::Moved);
  EXPECT_EQ(Manager().state, State::drag);
  Finger(kField + Vector2(20.0f, 0.0f), TouchPhase::Moved);
  Finger(kField + Vector2(20.0f, 0.0f), TouchPhase::Ended);
  // The frame that starts the drag reports "begin" without "dragging"; the first "dragging" comes
  // with the next move. The release then reports the end of the drag before "up".
  EXPECT_EQ(log, (Log{"down", "cancel", "begin", "dragging", "end", "cancel", "up"}));

  // On a house the press must leave the half-unit tolerance (30 pixels) first.
  log.clear();
  Finger(kHouse, TouchPhase::Began);
  // 20 pixels are 0.33 units, inside the tolerance; the 40 pixels below are 0.67 units and leave
  // it.
  Finger(kHouse + Vector2(20.0f, 0.0f), TouchPhase::Moved);
  EXPECT_EQ(Manager().state, State::pressdown);
  Finger(kHouse + Vector2(40.0f, 0.0f), TouchPhase::Moved);
  EXPECT_EQ(Manager().state, State::drag);
  EXPECT_EQ(log, (Log{"down", "begin"})) << "an early drag cancels nothing";
}

TEST_F(InputManagerTest, TheSampleCarriesTheMovementOnTheGround) {
  std::vector<Vector3> deltas;
  Manager().AddDragListener([&](const std::shared_ptr<CustomInput>& s) { deltas.push_back(s->worldDelta); }, nullptr,
                            nullptr);
  Finger(kField, TouchPhase::Began);
  // This small move only starts the drag, so the listener gets a single delta, from the next move.
  // Measured from here that delta would be 59 / 60 = 0.983, which the 1e-3 bound rejects.
  Finger(kField + Vector2(1.0f, 0.0f), TouchPhase::Moved);
  Finger(kField + Vector2(60.0f, 0.0f), TouchPhase::Moved);
  ASSERT_EQ(deltas.size(), 1u);
  EXPECT_NEAR(deltas[0].x, 1.0f, 1e-3f) << "60 pixels from where the press landed: one unit";
  EXPECT_NEAR(deltas[0].y, 0.0f, 1e-4f);
}

TEST_F(InputManagerTest, DraggingInTheScreenMarginRoams) {
  const Vector2 nearLeft{40.0f, 300.0f};  // 5 % of the width from the left edge
  Finger(kField, TouchPhase::Began);
  Finger(kField + Vector2(5.0f, 0.0f), TouchPhase::Moved);
  // The drag is under way by now; clearing the log leaves just the calls that depend on the
  // margin.
  log.clear();
  Finger(nearLeft, TouchPhase::Moved);
  Finger(nearLeft, TouchPhase::Stationary);
  Finger(kField, TouchPhase::Moved);
  // In the margin each frame reports "roam" ahead of "dragging", even when the finger rests. Back
  // in the field only "dragging" is left.
  EXPECT_EQ(log, (Log{"roam", "dragging", "roam", "dragging", "dragging"}));
}

TEST_F(InputManagerTest, RoamStateSetByTheScriptsLeavesTheMarginAsADrag) {
  const Vector2 nearBottom{400.0f, 20.0f};
  Finger(kField, TouchPhase::Began);
  Manager().state = State::roam;
  // 20 of 600 pixels is 3.3 % from the bottom edge. In the roam state this frame logs "roam"
  // without the "dragging" that a drag in the margin adds.
  Finger(nearBottom, TouchPhase::Moved);
  EXPECT_EQ(Manager().state, State::roam);
  // Leaving the margin changes the state but calls no listener, so the expected log has no entry
  // for this frame.
  Finger(kField, TouchPhase::Moved);
  EXPECT_EQ(Manager().state, State::drag);
  Manager().state = State::roam;
  Finger(kField, TouchPhase::Ended);
  EXPECT_EQ(log, (Log{"down", "roam", "end", "cancel"})) << "no release listener from roam";
}

TEST_F(InputManagerTest, ASecondFingerForcesADragAndPinches) {
  Finger(kHouse, TouchPhase::Began);
  // Neither finger moves, yet the drag begins, and "begin" and "dragging" come in the same frame,
  // unlike a drag by one finger.
  Frame({{0, kHouse, {}, TouchPhase::Stationary}, {1, {500, 300}, {}, TouchPhase::Began}});
  EXPECT_EQ(Manager().state, State::drag);
  EXPECT_EQ(log, (Log{"down", "cancel", "begin", "dragging"}));
  // The midpoint of the two touches, (400 + 500) / 2 = 450, although the mouse position was set to
  // the first touch.
  EXPECT_EQ(Manager().input->mousePosition, Vector2(450.0f, 300.0f));

  log.clear();
  // The second finger spreads 20 pixels out: a negative pinch of 20 * 0.02.
  Frame({{0, kHouse, {}, TouchPhase::Stationary}, {1, {520, 300}, {20, 0}, TouchPhase::Moved}});
  // With both fingers at rest the drag goes on but no scale is reported, so only one scale value
  // is recorded.
  Frame({{0, kHouse, {}, TouchPhase::Stationary}, {1, {520, 300}, {}, TouchPhase::Stationary}});
  EXPECT_EQ(log, (Log{"dragging", "scale", "dragging"}));
  ASSERT_EQ(scales.size(), 1u);
  EXPECT_NEAR(scales[0], -0.4f, 1e-5f);
}

// A small UI panel at the bottom left of the screen.
class InputManagerUiTest : public InputManagerTest {
 protected:
  InputManagerUiTest() {
    events = rt::SceneObject::Create("EventSystem")->AddComponent<rt::EventSystem>();
    auto canvasObject = rt::SceneObject::Create("Canvas");
    canvasObject->AddComponent<rt::Canvas>();
    canvasObject->AddComponent<rt::GraphicRaycaster>();
    auto panel = rt::SceneObject::Create("Panel");
    auto rect = panel->AddComponent<rt::RectTransform>();
    rect->SetParent(canvasObject->transform(), false);
    rect->SetSizeDelta({100.0f, 100.0f});
    rect->SetPosition({kPanel.x, kPanel.y, 0.0f});
    panel->AddComponent<rt::Image>();
    // The local variable hides the member of the same name, so the member has to be named through
    // this.
    this->panel = panel;
  }
  // Initialised before the constructor body runs, which uses it to place the panel.
  const Vector2 kPanel{150.0f, 150.0f};
  rt::Ref<rt::EventSystem> events;
  rt::Ref<rt::SceneObject> panel;
};

TEST_F(InputManagerUiTest, APressOnTheUiStartsNoGestureButShakesStillCount) {
  Finger(kPanel, TouchPhase::Began);
  EXPECT_TRUE(Manager().IsUIHandled());
  rt::TouchInput::SetAcceleration({0.0f, 3.0f, 0.0f});
  // The finger slides up to 95 pixels without starting a drag, since the press began on the UI.
  // The acceleration stays at 3 throughout, so only the first reading is a jump.
  for (int i = 0; i < 20; ++i) Finger(kPanel + Vector2(i * 5.0f, 0.0f), TouchPhase::Moved);
  Finger(kPanel, TouchPhase::Ended);
  EXPECT_EQ(Manager().state, State::none);
  EXPECT_EQ(log, (Log{"shake"})) << "a jump of 3 is above the threshold 2.5, once";

  // The next press off the UI is a gesture again.
  log.clear();
  Hold(kHouse, 1);
  EXPECT_FALSE(Manager().IsUIHandled());
  EXPECT_EQ(log, (Log{"down", "click", "up"}));
}

TEST_F(InputManagerUiTest, ATwoFingerGestureAfterAUiTapIsNotSuppressed) {
  Hold(kPanel, 1);
  // The mark left by the tap is still set after the release. The two-finger press that follows has
  // to replace it, or its drag listeners would stay silent.
  ASSERT_TRUE(Manager().IsUIHandled());
  Frame({{0, kField, {}, TouchPhase::Began}, {1, {700, 450}, {}, TouchPhase::Began}});
  Frame({{0, kField, {}, TouchPhase::Stationary}, {1, {720, 450}, {20, 0}, TouchPhase::Moved}});
  // Two fingers landing together begin the drag at once, so no "down" is logged.
  EXPECT_EQ(log, (Log{"cancel", "begin", "dragging", "dragging", "scale"}));
}

TEST_F(InputManagerUiTest, ATwoFingerDragOverTheUiRunsNoDragListeners) {
  // The drag listeners, drag end included, follow the UI test made when the fingers came down;
  // the release listener does not.
  Frame({{0, kPanel, {}, TouchPhase::Began}, {1, kPanel + Vector2(10, 0), {}, TouchPhase::Began}});
  // Both fingers are off the panel now, but the test made at the press still holds and no
  // "dragging" is logged.
  Frame({{0, kField, {}, TouchPhase::Moved}, {1, kField, {}, TouchPhase::Moved}});
  Finger(kField, TouchPhase::Ended);
  EXPECT_EQ(log, (Log{"cancel", "up"}));
}

TEST_F(InputManagerUiTest, AClickPassedThroughTheUiReachesTheCityClickListener) {
  auto through = panel->AddComponent<EventTriggerPassThrough>();
  through->onPointerClick = [this](const std::shared_ptr<rt::PointerEventData>&) {
    log.push_back("ui click");
  };
  // Starts away from zero, so the zero checked at the end can only have come from the listener.
  Vector2 delta{1.0f, 1.0f};
  Manager().AddClickListener([&](const std::shared_ptr<CustomInput>& s) {
    log.push_back("click");
    delta = s->screenDelta;
  });
  rt::TouchInput::SetMousePosition({kPanel.x, kPanel.y, 0.0f});
  // The event system is driven by hand and the recogniser is never updated, so the click can only
  // arrive through the panel's component.
  events->Press(0, kPanel);
  events->Release(0, kPanel);
  // The fixture's own click listener would log "click" too. One entry shows that the listener
  // added here has taken its place.
  EXPECT_EQ(log, (Log{"ui click", "click"}));
  EXPECT_EQ(delta, Vector2()) << "anchored where the pointer is";
}

TEST_F(InputManagerUiTest, DraggingAUiElementCastsIntoOneLayer) {
  auto dragger = panel->AddComponent<DragAndRaycast>();
  std::vector<rt::Ref<rt::Transform>> met;
  dragger->onDrag = [&](const std::shared_ptr<rt::PointerEventData>&,
                        const rt::Ref<rt::Transform>& hit) { met.push_back(hit); };
  dragger->onBeginDrag = [this](const std::shared_ptr<rt::PointerEventData>&) {
    log.push_back("begin");
  };
  dragger->onEndDrag = [this](const std::shared_ptr<rt::PointerEventData>&) {
    log.push_back("end");
  };
  // The component has to be started by a frame before it has a camera to cast from.
  player.Step(kDt);
  ASSERT_EQ(dragger->rayCamera, camera) << "the main camera once started";
  struct Case {
    int layer;
    Vector2 at;
    rt::Ref<rt::Transform> expected;
  };
  // The second row points at the house but asks for the ground layer, so the ray passes through
  // the house. In the third, 8 + 32 = 40 wraps to 8 and gives the same hit. The last finds nothing
  // on layer 0 and still calls the listener, with null.
  const Case cases[] = {
      {0, kHouse, house->transform()},
      {kGroundLayer, kHouse, ground->transform()},
      {kGroundLayer + 32, kHouse, ground->transform()},  // the layer number wraps at 32
      {0, kField, nullptr},
  };
  for (const Case& c : cases) {
    met.clear();
    // Takes a layer number, not a bit mask, despite the name of the field.
    dragger->layerMask = c.layer;
    events->Press(0, kPanel);
    events->Move(0, c.at);
    events->Release(0, c.at);
    ASSERT_FALSE(met.empty()) << c.layer;
    EXPECT_EQ(met.back(), c.expected) << c.layer;
  }
  EXPECT_EQ(log.front(), "begin");
  EXPECT_EQ(log.back(), "end");
}

TEST_F(InputManagerTest, ShakeFiresWhileTheJumpExceedsTheThreshold) {
  Manager().SetShakeThreshold(1.0f);
  // What counts is the change between readings, not their size: -0.5 is small in itself, but
  // coming from 1.5 it is a jump of 2.
  const Vector3 readings[] = {{0, 0, 0}, {0, 0, 1.5f}, {0, 0, -0.5f}, {0, 0, 0}, {0, 0, 0.9f}};
  int shakes = 0;
  for (const Vector3& reading : readings) {
    rt::TouchInput::SetAcceleration(reading);
    Frame({});
    shakes = static_cast<int>(log.size());
  }
  EXPECT_EQ(shakes, 2) << "jumps of 1.5 and -2, not 0.5 or 0.9";
  EXPECT_TRUE(Manager().input->up) << "no touch reads as released";
}

TEST_F(InputManagerTest, DestroyedRecogniserCallsNoListener) {
  InputManager& old = Manager();
  old.Destroy();
  rt::TouchInput::SetAcceleration({9, 9, 9});
  // These frames update the new instance that Manager() now returns, which has no listeners. The
  // retired one is updated directly below, with the button down so that it has a press to react
  // to.
  Hold(kHouse, 1);
  rt::TouchInput::SetMouseButton(true, true);
  old.Update();
  EXPECT_TRUE(log.empty());
  EXPECT_NE(&Manager(), &old);
  EXPECT_EQ(Manager().state, State::none);
}

TEST_F(InputManagerTest, ThePickPrefersAnObjectToTheGround) {
  CustomInput sample;
  // Calls Check on a standalone sample, so the choice of collider is tested without any gesture
  // state.
  auto pick = [&](Vector2 at) {
    sample.mousePosition = at;
    sample.screenDelta = {};
    sample.Check();
    return sample.hit.collider;
  };
  // The hits are ground at index 0 and house at index 1, and the pick takes index 1. Over the
  // field the ground is the only hit, so it is taken itself.
  EXPECT_EQ(pick(kHouse), house) << "the ground sorts first and the house behind it is taken";
  EXPECT_EQ(sample.GetHitCount(), 2);
  EXPECT_EQ(sample.GetHitInfo(0).collider, ground);
  EXPECT_FALSE(sample.IsHitGround());
  EXPECT_EQ(pick(kField), ground);
  EXPECT_TRUE(sample.IsHitGround());

  // The second ground moves the house to a later index, so the pick lands on this box although the
  // house is still under the pointer.
  auto lower = Box("lower ground", {0.0f, -2.0f, 0.0f}, {100.0f, 1.0f, 100.0f}, true);
  EXPECT_EQ(pick(kHouse), lower) << "two grounds sort first: the second is taken";

  house->gameObject()->SetActive(false);
  lower->gameObject()->SetActive(false);
  ground->gameObject()->SetActive(false);
  // The sample is reused, so an empty cast also has to clear the collider found by the previous
  // one.
  EXPECT_FALSE(pick(kHouse));
  EXPECT_EQ(sample.GetHitCount(), 0);

  // Twelve boxes in one vertical line, centred from y = -10 down to -32, fill the hit buffer. The
  // first entry has to be the topmost, the one nearest to the camera.
  for (int i = 0; i < 12; ++i) Box("stack", {0.0f, -10.0f - 2.0f * i, 0.0f}, {1, 1, 1}, false);
  pick(kHouse);
  EXPECT_EQ(sample.GetHitCount(), CustomInput::kHitCapacity);
  EXPECT_EQ(sample.GetHitInfo(0).collider->transform()->position().y, -10.0f);
}

TEST_F(InputManagerTest, ThePressDownSampleIsPickedWhereThePressLands) {
  rt::Ref<rt::Collider> picked;
  Manager().AddUpDownListener([&](const std::shared_ptr<CustomInput>& s) { picked = s->hit.collider; }, nullptr);
  rt::TouchInput::SetMousePosition({kField.x, kField.y, 0.0f});
  // An idle frame with the pointer over the field comes first. If the press reused that position,
  // the listener would get the ground instead of the house.
  Frame({});
  Finger(kHouse, TouchPhase::Began);
  EXPECT_EQ(picked, house);
}

}  // namespace
