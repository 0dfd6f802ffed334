#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runtime/core/camera.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/physics/box_collider.h"
#include "runtime/render/gizmos.h"
#include "runtime/render/gui.h"
#include "runtime/ui/event_system.h"
#include "ui/fps_counter.h"
#include "ui/gizmos_helper.h"
#include "ui/object_manager.h"

namespace {

class DeveloperOverlaysTest : public ::testing::Test {
 protected:
  DeveloperOverlaysTest() {
    rt::Screen::SetSize(1280, 720);
    rt::GUI::Reset();
    rt::Gizmos::Clear();
  }
  ~DeveloperOverlaysTest() override {
    rt::GUI::Reset();
    rt::Gizmos::Clear();
  }
  rt::Player player;
};

// The box around every editor line drawn so far.
rt::Bounds DrawnBounds() {
  rt::Bounds drawn(rt::Gizmos::lines().at(0).from, {});
  for (const rt::GizmoLine& line : rt::Gizmos::lines()) {
    drawn.Encapsulate(line.from);
    drawn.Encapsulate(line.to);
  }
  return drawn;
}

TEST(FPSCounterTest, TheRateColourHasItsThresholds) {
  struct Case {
    float fps;
    rt::Color color;
  } cases[] = {{60.0f, rt::Color::green()},
               {30.0f, rt::Color::green()},
               {29.99f, rt::Color::yellow()},
               {10.01f, rt::Color::yellow()},
               {10.0f, rt::Color::red()},
               {0.0f, rt::Color::red()},
               {std::numeric_limits<float>::quiet_NaN(), rt::Color::red()}};
  for (const Case& c : cases) EXPECT_EQ(FPSCounter::RateColor(c.fps), c.color) << c.fps;
}

TEST_F(DeveloperOverlaysTest, TheCounterFirstReadsNotANumberThenTheRealRateInItsWindow) {
  auto counter = rt::SceneObject::Create("fps")->AddComponent<FPSCounter>();
  EXPECT_EQ(counter->startRC, rt::Rect(640, 0, 136, 48));
  counter->UserData = "dev";
  player.Step(0.0f);
  EXPECT_EQ(counter->sFPS, "NaN");
  EXPECT_EQ(counter->color, rt::Color::red());
  EXPECT_EQ(counter->clientRc, rt::Rect(572, 0, 136, 48));
  ASSERT_EQ(rt::GUI::windows().size(), 1u);
  const rt::GuiWindowRecord& window = rt::GUI::windows()[0];
  EXPECT_EQ(window.styleName, "box");
  EXPECT_EQ(window.color, rt::Color::red());
  ASSERT_EQ(window.labels.size(), 1u);
  EXPECT_EQ(window.labels[0].text, "dev NaN/-1 ");
  EXPECT_EQ(window.labels[0].style.fontSize, 18);
  EXPECT_EQ(window.labels[0].style.alignment, rt::TextAnchor::MiddleCenter);

  for (int i = 0; i < 9; ++i) player.Step(0.0625f);
  EXPECT_EQ(counter->sFPS, "16.0");
  EXPECT_EQ(counter->color, rt::Color::yellow());
}

TEST_F(DeveloperOverlaysTest, TheLabelShowsTheWorldPointUnderThePointerInsideTheCameraOnly) {
  auto eye = rt::SceneObject::Create("camera");
  eye->SetTag(rt::Camera::kMainCameraTag);
  auto camera = eye->AddComponent<rt::Camera>();
  camera->SetRect({0.0f, 0.0f, 0.5f, 1.0f});
  eye->transform()->SetPosition({0.0f, 20.0f, 0.0f});
  eye->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
  auto ground = rt::SceneObject::Create("ground")->AddComponent<rt::BoxCollider>();
  ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
  ground->SetSize({10000.0f, 1.0f, 10000.0f});
  auto events = rt::SceneObject::Create("events")->AddComponent<rt::EventSystem>();
  auto counter = rt::SceneObject::Create("fps")->AddComponent<FPSCounter>();

  player.Step(0.1f);
  EXPECT_EQ(counter->coord, "") << "no pointer yet";
  const rt::Rect view = camera->pixelRect();
  const rt::Vector2 centre(view.x + view.width * 0.5f, view.y + view.height * 0.5f);
  events->Move(rt::EventSystem::kMousePointerId, centre);
  player.Step(0.1f);
  EXPECT_EQ(counter->coord, "\n0.0:0.0:0.0");
  EXPECT_TRUE(counter->hit.collider == ground);
  EXPECT_NE(counter->LabelText().find("\n0.0:0.0:0.0 "), std::string::npos);

  // At the far right of the left-half view: the point lies on the ground's +x side.
  events->Move(rt::EventSystem::kMousePointerId, {view.xMax() - 1.0f, centre.y});
  player.Step(0.1f);
  ASSERT_EQ(counter->coord.rfind("\n", 0), 0u);
  EXPECT_GT(std::stof(counter->coord.substr(1)), 1.0f);
  EXPECT_EQ(counter->coord.substr(counter->coord.find(':')), ":0.0:0.0");

  events->Move(rt::EventSystem::kMousePointerId, {view.xMax() + 10.0f, centre.y});
  player.Step(0.1f);
  EXPECT_EQ(counter->coord, "") << "outside the camera's pixel rectangle";

  events->Move(rt::EventSystem::kMousePointerId, centre);
  rt::Object::DestroyImmediate(rt::Ref<rt::Object>(eye));
  player.Step(0.1f);
  EXPECT_EQ(counter->coord, "") << "no main camera";
}

TEST_F(DeveloperOverlaysTest, FramesOfNoTimeAreNotCounted) {
  auto counter = rt::SceneObject::Create("fps")->AddComponent<FPSCounter>();
  player.Step(0.0f);
  player.Step(0.0f);
  EXPECT_EQ(counter->frames, 0);
  EXPECT_TRUE(std::isfinite(counter->accum));
}

TEST_F(DeveloperOverlaysTest, TheWindowFollowsADragOnlyWhenDraggingIsAllowed) {
  auto counter = rt::SceneObject::Create("fps")->AddComponent<FPSCounter>();
  player.Step(0.1f);
  rt::GUI::SimulateDrag(0, {10, 20});
  player.Step(0.1f);
  EXPECT_EQ(counter->clientRc, rt::Rect(582, 20, 136, 48));
  counter->allowDrag = false;
  rt::GUI::SimulateDrag(0, {10, 20});
  player.Step(0.1f);
  EXPECT_EQ(counter->clientRc, rt::Rect(582, 20, 136, 48));
  counter->updateColor = false;
  player.Step(0.1f);
  EXPECT_EQ(rt::GUI::windows()[0].color, rt::Color::white());
}

TEST_F(DeveloperOverlaysTest, GizmosHelperIsMadeOnceAndKeepsOneRecordPerIndex) {
  rt::Ref<GizmosHelper> helper = GizmosHelper::Instance();
  EXPECT_TRUE(GizmosHelper::Instance() == helper);
  EXPECT_EQ(helper->gameObject()->name(), "GizmosHelper");
  helper->DrawNodes(1, {{0, 0, 0}}, rt::Color::red(), {1, 0, 0});
  helper->DrawNodes(1, {{1, 1, 1}, {2, 2, 2}}, rt::Color::blue(), {0, 1, 0});
  ASSERT_EQ(helper->Paths().size(), 1u);
  EXPECT_EQ(helper->Paths().at(1).path.size(), 2u);
  EXPECT_EQ(helper->Paths().at(1).color, rt::Color::blue());
  EXPECT_EQ(helper->Paths().at(1).offset, rt::Vector3(0, 1, 0));
  EXPECT_TRUE(BehaviourSingleton<ObjectManager>::Instance());
}

TEST_F(DeveloperOverlaysTest, ABoxColliderIsDrawnInItsOwnSpaceThroughTheTransform) {
  auto go = rt::SceneObject::Create("box");
  go->transform()->SetPosition({10, 0, 0});
  go->transform()->SetLocalScale({2, 1, 1});
  auto box = go->AddComponent<rt::BoxCollider>();
  box->SetCenter({1, 0, 0});
  box->SetSize({2, 4, 6});
  GizmosHelper::DrawBoxCollider(go->transform(), box);
  ASSERT_EQ(rt::Gizmos::lines().size(), 12u);
  const rt::Bounds drawn = DrawnBounds();
  EXPECT_EQ(drawn.center, rt::Vector3(12, 0, 0));
  EXPECT_EQ(drawn.size(), rt::Vector3(4, 4, 6));
  rt::Gizmos::Clear();
  GizmosHelper::DrawBoxCollider({}, box);
  GizmosHelper::DrawBoxCollider(go->transform(), {});
  EXPECT_TRUE(rt::Gizmos::lines().empty());
}

TEST_F(DeveloperOverlaysTest, BoundsAreDrawnAsTwelveEdgesInWorldOrThroughATransform) {
  const rt::Bounds box({0, 0, 0}, {2, 2, 2});
  GizmosHelper::DrawBounds(box);
  ASSERT_EQ(rt::Gizmos::lines().size(), 12u);
  for (const rt::GizmoLine& line : rt::Gizmos::lines()) {
    EXPECT_FLOAT_EQ(rt::Vector3::Distance(line.from, line.to), 2.0f);
  }
  rt::Gizmos::Clear();
  auto moved = rt::SceneObject::Create("moved");
  moved->transform()->SetPosition({10, 0, 0});
  GizmosHelper::DrawBounds(moved->transform(), box);
  const rt::Bounds drawn = DrawnBounds();
  EXPECT_EQ(drawn.center, rt::Vector3(10, 0, 0));
  EXPECT_EQ(drawn.size(), rt::Vector3(2, 2, 2));
}

}  // namespace
