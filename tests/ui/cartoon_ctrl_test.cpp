/*
 * Follows a cut scene through successive calls of Play. The first call builds a private camera,
 * canvas and render texture and starts a wipe on the main camera that dissolves into that texture;
 * later calls move on through the animations, and one reverses the wipe. Calls made while the wipe
 * is running can be ignored, so the tests step time in fixed amounts between them. A scene painter
 * counts the frames drawn by the private camera, and a counter records the completion callbacks.
 */
#include "ui/cartoon_ctrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/feature_context.h"
#include "engine/logic_context.h"
#include "runtime/assets/shader.h"
#include "runtime/core/layer_mask.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/render/camera_rendering.h"
#include "runtime/skeleton/skeleton_data.h"
#include "runtime/ui/graphic_raycaster.h"
#include "ui/post_effects_base.h"

namespace {

using Quillory::CartoonCtrl;
using XEffect::tools::DissolveWipe;

// Every animation lasts half a second, so the tests can tell from the elapsed time when one ends
// or a loop comes round.
constexpr const char* kCutScene = R"({
  "bones": [{"name": "root"}],
  "animations": {"idle_1": {"duration": 0.5}, "idle_1to2": {"duration": 0.5},
                 "idle_2": {"duration": 0.5}}
})";

// A cut-scene skeleton on the UI, under a holder, with a main camera the dissolve goes on and a
// painter that counts what each camera draws.
class CartoonCtrlTest : public ::testing::Test {
 protected:
  // Language, device flag, effect counter, shaders and layer names are static and outlive a test,
  // so they are set to known values here. The layer is named only if no earlier test has done so.
  CartoonCtrlTest() {
    LogicContext::Instance().SetLanguage("en");
    FeatureContext::LegacyDevice = false;
    XEffect::tools::PostEffectsBase::s_RuningCounter = 0;
    rt::Shader::Register(DissolveWipe::ShaderName);
    if (rt::LayerMask::NameToLayer("RT") < 0) rt::LayerMask::SetLayerName(8, "RT");
    main_object->SetTag(rt::Camera::kMainCameraTag);
    main_object->AddComponent<rt::Camera>();
    graphic_object->transform()->SetParent(holder->transform(), false);
    holder->transform()->SetLocalPosition(rt::Vector3(5, 6, 7));
    graphic->Initialize(rt::SkeletonData::FromJson(kCutScene).value());
    rt::CameraRendering::SetScenePainter([this](const rt::Camera& camera, rt::RenderTexture&) {
      if (camera.gameObject()->name() == CartoonCtrl::CameraName) ++rt_frames;
    });
  }
  // The painter captures this fixture, so it must be removed before the fixture is gone, or a
  // later render would call into a destroyed object.
  ~CartoonCtrlTest() override { rt::CameraRendering::SetScenePainter({}); }

  // Reads track 0 and gives an empty string when nothing is playing there.
  std::string Current() {
    const auto entry = graphic->state().GetCurrent(0);
    return entry ? entry->animationName() : "";
  }
  bool Looping() {
    const auto entry = graphic->state().GetCurrent(0);
    return entry && entry->loop();
  }
  rt::Ref<DissolveWipe> Wipe() { return main_object->GetComponent<DissolveWipe>(); }
  // Rounds up to whole steps of 0.125 s, a value floats hold exactly, so no error builds up: 1.5 s
  // is 12 steps and 0.5 s is 4.
  void Seconds(float seconds) {
    for (float t = 0; t < seconds; t += 0.125f) player.Step(0.125f);
  }

  // Members are initialised in the order they are declared, so the screen size has to stay above
  // `cartoon`, which reads it on creation. The comma expression calls SetSize and then yields
  // true, which lets the call run as an initialiser.
  rt::Player player;
  // The cartoon takes the screen's size when it is made.
  bool screen_set = (rt::Screen::SetSize(64, 36), true);
  rt::Ref<rt::SceneObject> main_object = rt::SceneObject::Create("Main Camera");
  rt::Ref<rt::SceneObject> holder = rt::SceneObject::Create("holder");
  rt::Ref<rt::SceneObject> graphic_object = rt::SceneObject::Create("cartoon");
  rt::Ref<rt::SkeletonGraphic> graphic = graphic_object->AddComponent<rt::SkeletonGraphic>();
  rt::Ref<CartoonCtrl> cartoon = graphic_object->AddComponent<CartoonCtrl>();
  int rt_frames = 0;
  int calls = 0;
};

TEST_F(CartoonCtrlTest, TheFirstPlayDrawsTheCutSceneOnLayerRtAndDissolvesIntoIt) {
  EXPECT_EQ(cartoon->_rc, rt::Rect(0, 0, 64, 36));
  cartoon->Play([this] { ++calls; });
  EXPECT_EQ(Current(), "idle_1");
  EXPECT_TRUE(Looping());
  EXPECT_TRUE(cartoon->IsLoop());

  ASSERT_TRUE(cartoon->_rt);
  EXPECT_EQ(cartoon->_rt->width(), 64);
  EXPECT_EQ(cartoon->_rt->height(), 36);
  EXPECT_EQ(cartoon->_rt->depth(), 0);
  const auto camera = cartoon->_camera;
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->gameObject()->name(), "CameraRT");
  EXPECT_TRUE(camera->orthographic());
  EXPECT_EQ(camera->depth(), -10.0f);
  EXPECT_EQ(camera->backgroundColor(), rt::Color::black());
  // The mask has just the bit of layer 8 set, so this camera draws nothing but that layer.
  EXPECT_EQ(camera->cullingMask(), 1 << 8);
  EXPECT_EQ(rt::CameraRendering::TargetTexture(*camera), cartoon->_rt);
  EXPECT_EQ(rt_frames, 1) << "rendered once at set-up";

  const auto canvas = cartoon->_canvas;
  ASSERT_TRUE(canvas);
  const auto canvas_object = canvas->gameObject();
  EXPECT_EQ(canvas_object->name(), "CanvasRT");
  EXPECT_EQ(canvas_object->layer(), 8);
  EXPECT_EQ(canvas->renderMode(), rt::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas->worldCamera(), camera);
  EXPECT_EQ(canvas->planeDistance(), 1.0f);
  EXPECT_EQ(canvas->sortingLayerName(), "SCENE_BG");
  const auto scaler = canvas_object->GetComponent<rt::CanvasScaler>();
  ASSERT_TRUE(scaler);
  EXPECT_EQ(scaler->uiScaleMode(), rt::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(scaler->referenceResolution(), rt::Vector2(1280, 720));
  EXPECT_TRUE(canvas_object->GetComponent<rt::GraphicRaycaster>());

  // Play moves the holder under the new canvas and clears the offset (5, 6, 7) it was given by the
  // fixture. The layer changes on the graphic alone.
  EXPECT_EQ(holder->transform()->parent(), canvas_object->transform());
  EXPECT_EQ(holder->transform()->localPosition(), rt::Vector3(0, 0, 0));
  EXPECT_EQ(graphic_object->layer(), 8) << "drawn by CameraRT alone";
  EXPECT_NE(holder->layer(), 8);

  ASSERT_TRUE(cartoon->_effect);
  EXPECT_EQ(cartoon->_effect, Wipe());
  EXPECT_EQ(Wipe()->TargetTex, rt::Ref<rt::Texture>(cartoon->_rt));

  Seconds(1.5f);
  // The looping idle_1 comes round several times in 1.5 s, but the callback may run just once.
  EXPECT_EQ(calls, 1) << "cleared before it was called: the loop's later ends call nothing";
  EXPECT_EQ(rt_frames, 1 + 12) << "once more every frame";
}

TEST_F(CartoonCtrlTest, TheThirdPlayReversesTheWipeOnlyWhenItIsIdle) {
  cartoon->Play(nullptr);
  cartoon->Play([this] { ++calls; });
  // The second Play gets the one-shot transition, whose single end calls the callback.
  EXPECT_EQ(Current(), "idle_1to2");
  EXPECT_FALSE(Looping());
  EXPECT_FALSE(cartoon->IsLoop());
  EXPECT_EQ(rt_frames, 1) << "the render path is made once";

  Seconds(0.5f);
  ASSERT_TRUE(Wipe()->IsInAnimation());
  cartoon->Play(nullptr);
  EXPECT_EQ(Wipe()->direction, 1.0f) << "still dissolving in: ignored";
  EXPECT_EQ(Current(), "idle_1to2");

  // Now 1.25 s after the start, both the wipe and the half-second transition are over, so the next
  // Play is accepted and turns the wipe's direction from 1 to -1.
  Seconds(0.75f);
  ASSERT_FALSE(Wipe()->IsInAnimation());
  EXPECT_EQ(calls, 1);
  cartoon->Play(nullptr);
  EXPECT_EQ(Wipe()->direction, -1.0f);
  EXPECT_EQ(Current(), "idle_1to2") << "the reversal plays nothing";
  Seconds(0.5f);
  ASSERT_TRUE(Wipe());
  cartoon->Play(nullptr);
  EXPECT_EQ(Wipe()->direction, -1.0f) << "dissolving back: ignored";

  // With 1.5 s gone since the reversal, the wipe has removed itself and cleared the cartoon's
  // reference. The following Play can then start idle_2, which brings the index to 3, the number
  // of animations.
  Seconds(1.0f);
  EXPECT_FALSE(Wipe());
  EXPECT_FALSE(cartoon->_effect);
  cartoon->Play(nullptr);
  EXPECT_EQ(Current(), "idle_2");
  EXPECT_TRUE(Looping());
  EXPECT_EQ(cartoon->_idx, 3);
  cartoon->Play([this] { ++calls; });
  EXPECT_EQ(cartoon->_idx, 3) << "after the last animation Play is ignored";
  EXPECT_EQ(Current(), "idle_2");
}

TEST_F(CartoonCtrlTest, DestroyingTheCartoonTakesItsRenderObjectsAndTheWipe) {
  cartoon->Play(nullptr);
  // The objects are reached through the cartoon, so the references are taken before it is
  // destroyed. They turn false once their objects are gone, which is checked after a frame because
  // Destroy, unlike DestroyImmediate, is deferred.
  const auto camera_object = cartoon->_camera->gameObject();
  const auto canvas_object = cartoon->_canvas->gameObject();
  rt::Object::Destroy(rt::Ref<rt::Object>(cartoon));
  player.Step(0.125f);
  EXPECT_FALSE(camera_object);
  EXPECT_FALSE(canvas_object);
  EXPECT_FALSE(Wipe());
}

}  // namespace
