/*
 * Checks how a canvas gets its size, scale and sorting. An overlay canvas is measured against the
 * screen, a camera canvas against the view of its camera, and a scaler derives the scale factor
 * from the screen and a reference resolution. The rect's own size is in canvas units, which are
 * pixels divided by the scale factor, while the world corners of an overlay canvas stay in pixels.
 * The tests change the global screen size, and the fixture's destructor puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/core/camera.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/sorting_layer.h"

namespace {

using rt::Canvas;
using rt::CanvasScaler;
using rt::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-2f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CanvasTest : public testing::Test {
 protected:
  ~CanvasTest() override { rt::Screen::SetSize(1280, 720); }

  rt::Ref<Canvas> MakeCanvas() {
    return rt::SceneObject::Create("canvas")->AddComponent<Canvas>();
  }

  rt::Player player;
};

TEST_F(CanvasTest, OverlayRootCoversTheScreenInPixels) {
  rt::Screen::SetSize(1280, 720);
  auto canvas = MakeCanvas();
  auto rect = canvas->gameObject()->GetComponent<rt::RectTransform>();
  ASSERT_TRUE(rect);
  EXPECT_FLOAT_EQ(rect->rect().width, 1280);
  EXPECT_FLOAT_EQ(rect->rect().height, 720);
  // Corner 0 is the bottom left and corner 2 the top right.
  ExpectNear(rect->GetWorldCorners()[0], {0, 0, 0});
  ExpectNear(rect->GetWorldCorners()[2], {1280, 720, 0});

  rt::Screen::SetSize(2400, 1080);
  canvas->SetScaleFactor(1.5f);
  // 2400 / 1.5 = 1600 canvas units, yet the corners below still span the full 2400 x 1080 pixels,
  // because the root's scale makes up for the smaller rect.
  EXPECT_FLOAT_EQ(rect->rect().width, 1600);
  ExpectNear(rect->GetWorldCorners()[2], {2400, 1080, 0});
}

TEST_F(CanvasTest, CameraCanvasFillsTheCameraViewAtItsPlaneDistance) {
  rt::Screen::SetSize(1920, 1080);
  for (bool orthographic : {false, true}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    auto cameraObject = rt::SceneObject::Create("camera");
    cameraObject->transform()->SetPosition({5, 2, -3});
    cameraObject->transform()->SetEulerAngles({10, 20, 0});
    auto camera = cameraObject->AddComponent<rt::Camera>();
    camera->SetOrthographic(orthographic);
    auto canvas = MakeCanvas();
    canvas->SetRenderMode(rt::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(1);
    auto corners = canvas->gameObject()->GetComponent<rt::RectTransform>()->GetWorldCorners();
    // Projecting the corners back through the moved and turned camera must give the screen's
    // corners, with the plane distance of 1 as depth. This holds for both projections, although
    // they size the view differently.
    ExpectNear(camera->WorldToScreenPoint(corners[0]), {0, 0, 1});
    ExpectNear(camera->WorldToScreenPoint(corners[2]), {1920, 1080, 1});
  }
}

TEST_F(CanvasTest, ScalerFactorsForPhoneScreens) {
  struct Case {
    int width, height;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float factor;
  };
  using Mode = CanvasScaler::ScreenMatchMode;
  // For 2400 x 1080 the width ratio is 2400 / 1280 = 1.875 and the height ratio 1080 / 720 = 1.5.
  // Expand takes the smaller and Shrink the larger; match 0 takes the width, 1 the height, and 0.5
  // their geometric mean, about 1.677. For 1024 x 768 the ratios are 0.8 and 1.067, so Expand
  // gives 0.8.
  const Case cases[] = {
      {2400, 1080, Mode::Expand, 0, 1.5f},
      {2400, 1080, Mode::Shrink, 0, 1.875f},
      {2400, 1080, Mode::MatchWidthOrHeight, 0, 1.875f},
      {2400, 1080, Mode::MatchWidthOrHeight, 1, 1.5f},
      {2400, 1080, Mode::MatchWidthOrHeight, 0.5f, std::sqrt(1.875f * 1.5f)},
      {1920, 1080, Mode::Expand, 0, 1.5f},
      {1024, 768, Mode::Expand, 0, 0.8f},
      {1280, 720, Mode::Expand, 0, 1.0f},
  };
  auto canvas = MakeCanvas();
  auto scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1280, 720});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
    rt::Screen::SetSize(c.width, c.height);
    scaler->SetScreenMatchMode(c.mode);
    scaler->SetMatchWidthOrHeight(c.match);
    // Read without stepping the player, so the factor must be current without a frame. The last
    // two rows repeat the mode and match of the row before: setting an unchanged value must still
    // take in the new screen size.
    EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-5f);
    auto rect = canvas->gameObject()->GetComponent<rt::RectTransform>();
    EXPECT_NEAR(rect->rect().width, c.width / c.factor, 1e-2f);
  }
}

TEST_F(CanvasTest, ScalerFollowsTheScreenEachFrame) {
  auto canvas = MakeCanvas();
  auto scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1280, 720});
  scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
  // Nothing is set on the scaler after this resize, so the frame step alone has to bring the
  // factor to 2560 / 1280 = 2.
  rt::Screen::SetSize(2560, 1440);
  player.Step(0.02f);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  EXPECT_FLOAT_EQ(canvas->gameObject()->GetComponent<rt::RectTransform>()->rect().width, 1280);
}

TEST_F(CanvasTest, SortingLayersAndNestedCanvases) {
  EXPECT_GT(rt::SortingLayer::GetLayerValueFromName("UI_EFFECT"),
            rt::SortingLayer::GetLayerValueFromName("UI"));
  auto canvas = MakeCanvas();
  canvas->SetSortingLayerName("UI_EFFECT");
  EXPECT_EQ(canvas->sortingLayerName(), "UI_EFFECT");
  // An unknown name does not keep the previous layer: the canvas falls back to "Default", whose
  // value is 0.
  canvas->SetSortingLayerName("NO_SUCH_LAYER");
  EXPECT_EQ(canvas->sortingLayerName(), "Default");
  EXPECT_EQ(canvas->sortingLayerValue(), 0);

  auto inner = rt::SceneObject::Create("inner");
  inner->transform()->SetParent(canvas->transform(), false);
  // A canvas below another is not a root and reports the outer one as its root.
  auto nested = inner->AddComponent<Canvas>();
  EXPECT_TRUE(canvas->isRootCanvas());
  EXPECT_FALSE(nested->isRootCanvas());
  EXPECT_EQ(nested->rootCanvas().get(), canvas.get());
}

}  // namespace
