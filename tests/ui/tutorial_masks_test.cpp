#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pointer_fixture.h"
#include "runtime/core/camera.h"
#include "runtime/ui/mask.h"
#include "runtime/ui/stencil_material.h"
#include "ui/guide_mask_component.h"
#include "ui/hole.h"
#include "ui/image_mask_holes.h"
#include "ui/ui_check_mask.h"

namespace {

using Log = std::vector<std::string>;

class TutorialMasksTest : public test::PointerTest {
 protected:
  ~TutorialMasksTest() override { rt::Screen::SetSize(1280, 720); }

  // A button-like target under a full-screen mask drawn above it.
  void TargetUnderMask() {
    target = MakeGraphic("Target", {640, 360}, {1280, 720});
    Record(target);
    mask = MakeGraphic("Mask", {640, 360}, {1280, 720});
  }

  rt::Ref<rt::Image> target;
  rt::Ref<rt::Image> mask;
};

TEST_F(TutorialMasksTest, HolesAreScaledForTheScreenAndCappedAtFive) {
  struct ScreenCase {
    int width, height;
    float factor;
  };
  for (const ScreenCase& screen : {ScreenCase{2400, 1080, 1.5f}, ScreenCase{1024, 768, 0.8f}}) {
    SCOPED_TRACE(screen.width);
    rt::Screen::SetSize(screen.width, screen.height);
    auto object = MakeGraphic("Dim", {0, 0}, {10, 10})->gameObject();
    auto material = rt::Ref<rt::Material>(std::make_shared<rt::Material>(nullptr));
    object->GetComponent<rt::Image>()->SetMaterial(material);
    auto holes = object->AddComponent<ImageMaskHoles>();
    for (int i = 0; i < 4; ++i) holes->AddHole(100.0f * i, 50, 30);
    auto followed = rt::SceneObject::Create("Followed");
    followed->transform()->SetPosition({200, 100, 0});
    auto hand = rt::SceneObject::Create("Hand");
    holes->AddTransformRect(followed->transform(), 40, 20, hand);
    auto second = rt::SceneObject::Create("Second");
    holes->AddTransform(second->transform(), 10, nullptr);
    holes->AddRect(7, 7, 7, 7);
    // The canvas follows the new screen size in the first frame's late update; the hand follows
    // its hole in the next.
    player.Step(0.1f);
    player.Step(0.1f);

    EXPECT_FLOAT_EQ(material->GetFloat("_ScreenScaleFactor"), screen.factor);
    EXPECT_FLOAT_EQ(material->GetFloat("_Feather"), 10 * screen.factor);
    EXPECT_FLOAT_EQ(material->GetFloat("_HasHoles"), 5);
    auto centres = material->GetVectorArray("_Centers");
    auto widths = material->GetFloatArray("_Widths");
    auto types = material->GetFloatArray("_Types");
    ASSERT_EQ(centres.size(), 5u);
    // The following holes come first, in design coordinates (no main camera: world x and y).
    EXPECT_FLOAT_EQ(centres[0].x, 200.0f * 1280 / screen.width);
    EXPECT_FLOAT_EQ(centres[0].y, 100.0f * 720 / screen.height);
    EXPECT_FLOAT_EQ(widths[0], 40 * screen.factor);
    EXPECT_EQ(types, (std::vector<float>{2, 1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(centres[2].x, 0);
    EXPECT_FLOAT_EQ(centres[4].x, 200);
    EXPECT_EQ(hand->transform()->parent(), object->transform());
    EXPECT_FLOAT_EQ(hand->transform()->position().x, 200);

    // Emptied lists leave five zero holes; a list that lost entries drops its hole.
    holes->HoleCenters.clear();
    holes->TransformRadiuses.clear();
    holes->MarkChanged();
    player.Step(0.1f);
    EXPECT_EQ(material->GetFloatArray("_Widths"), (std::vector<float>(5, 0.0f)));
    holes->SetFeather(3);
    EXPECT_FLOAT_EQ(material->GetFloat("_Feather"), 3);
    rt::Object::Destroy(object);
    player.Step(0.1f);
  }
}

TEST_F(TutorialMasksTest, GuideMaskLetsTouchesInsideItsRegionThrough) {
  TargetUnderMask();
  auto guide = mask->gameObject()->AddComponent<Quillory::GuideMaskComponent>();
  guide->SetClickRegion(Quillory::GuideMaskComponent::kCircle, {640, 360, 0}, {100, 0}, nullptr);
  Click({640 + 99, 360});
  EXPECT_EQ(log, (Log{"Target:enter", "Target:down", "Target:up", "Target:click",
                      "Target:exit"}));
  log.clear();
  Click({640 + 101, 360});
  EXPECT_TRUE(log.empty());

  // A rectangle's half-extents are scaled to the design height.
  rt::Screen::SetSize(1280, 1440);
  guide->SetClickRegion(Quillory::GuideMaskComponent::kRectangle, {640, 360, 0}, {100, 100},
                        nullptr);
  EXPECT_FLOAT_EQ(guide->m_Size.x, 50);
}

TEST_F(TutorialMasksTest, GuideMaskWithACallbackTakesEveryTouchAndReportsIt) {
  TargetUnderMask();
  auto guide = mask->gameObject()->AddComponent<Quillory::GuideMaskComponent>();
  Log reports;
  guide->SetClickRegion(Quillory::GuideMaskComponent::kCircle, {640, 360, 0}, {100, 0},
                        [&](const std::string& r) { reports.push_back(r); });
  Click({640, 360});
  Click({900, 360});
  EXPECT_EQ(reports, (Log{"valid", "invalid"}));
  EXPECT_TRUE(log.empty());

  guide->Text = rt::SceneObject::Create("Tip");
  guide->Text->SetActive(false);
  guide->ShowText(0.3f);
  player.Step(0.2f);
  EXPECT_FALSE(guide->Text->activeSelf());
  player.Step(0.2f);
  EXPECT_TRUE(guide->Text->activeSelf());
}

TEST_F(TutorialMasksTest, CheckMaskAsksBeforePassingClicksAndPassesDragMoves) {
  TargetUnderMask();
  auto check = mask->gameObject()->AddComponent<Quillory::UICheckMask>();
  Log asked;
  bool allow = false;
  check->SetCheckCallback([&](const std::string& kind, const rt::Vector2&) {
    asked.push_back(kind);
    return allow;
  });
  Click({640, 360});
  events->Press(0, {640, 360});
  events->Move(0, {700, 360});
  events->Release(0, {700, 360});
  // The drag is released over the mask, which took the press: that is a click too.
  EXPECT_EQ(asked, (Log{"click", "begin_drag", "click", "end_drag"}));
  EXPECT_EQ(log, (Log{"Target:drag"}));

  allow = true;
  log.clear();
  Click({640, 360});
  EXPECT_EQ(log, (Log{"Target:click"}));
}

TEST_F(TutorialMasksTest, HolePassesTouchesInsideAndTheImageDrawsOutsideIt) {
  target = MakeGraphic("Target", {640, 360}, {1280, 720});
  Record(target);
  auto holeImage = MakeGraphic("Hole", {640, 360}, {100, 100});
  auto hole = holeImage->gameObject()->AddComponent<Hole>();
  auto dim = MakeGraphic<HoleImage>("Dim", {640, 360}, {1280, 720}, holeImage->transform());

  Click({640, 360});
  EXPECT_EQ(log.size(), 5u);
  log.clear();
  Click({100, 100});
  EXPECT_TRUE(log.empty());

  rt::Ref<rt::Material> drawn = dim->materialForRendering();
  ASSERT_NE(drawn, dim->material());
  EXPECT_FLOAT_EQ(drawn->GetFloat("_Stencil"), 1);
  EXPECT_FLOAT_EQ(drawn->GetFloat("_StencilComp"), float(rt::CompareFunction::NotEqual));
  EXPECT_FLOAT_EQ(drawn->GetFloat("_StencilOp"), float(rt::StencilOp::Keep));
  EXPECT_FLOAT_EQ(drawn->GetFloat("_StencilReadMask"), 1);
  EXPECT_FLOAT_EQ(drawn->GetFloat("_StencilWriteMask"), 0);
  EXPECT_FLOAT_EQ(drawn->GetFloat("_ColorMask"), 15);
  EXPECT_EQ(dim->materialForRendering(), drawn);

  // A second mask deepens the stencil; the earlier material is released.
  auto innerMask = holeImage->gameObject()->AddComponent<rt::Mask>();
  auto outer = MakeGraphic("Outer", {640, 360}, {1280, 720});
  auto outerMask = outer->gameObject()->AddComponent<rt::Mask>();
  holeImage->transform()->SetParent(outer->transform(), true);
  rt::Ref<rt::Material> deeper = dim->materialForRendering();
  EXPECT_FALSE(drawn);
  EXPECT_FLOAT_EQ(deeper->GetFloat("_Stencil"), 3);

  // Without masks above, the base material is drawn; the hole inactive passes every touch.
  hole->SetEnabled(false);
  rt::Object::DestroyImmediate(outerMask);
  rt::Object::DestroyImmediate(innerMask);
  EXPECT_EQ(dim->materialForRendering(), dim->material());
  EXPECT_FALSE(deeper);
  rt::Object::Destroy(dim->gameObject());
}

}  // namespace
