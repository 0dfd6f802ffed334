#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/feature_context.h"
#include "runtime/assets/shader.h"
#include "runtime/core/camera.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/render/camera_rendering.h"
#include "runtime/render/render_texture.h"
#include "ui/circle_wipe_circle.h"
#include "ui/effect_extension.h"
#include "ui/post_effect_passes.h"

namespace {

using Tessary::EffectExtension;
using XEffect::tools::BlurEffect;
using XEffect::tools::CircleWipe;
using XEffect::tools::CircleWipeCircle;
using XEffect::tools::DissolveWipe;
using XEffect::tools::GrayEffect;
using XEffect::tools::PostEffectsBase;

class PostEffectsTest : public ::testing::Test {
 protected:
  PostEffectsTest() {
    rt::Screen::SetSize(8, 8);
    rt::Shader::Register(CircleWipe::ShaderName);
    rt::Shader::Register(CircleWipeCircle::ShaderName);
    rt::Shader::Register(DissolveWipe::ShaderName);
    XEffect::tools::PostEffectPasses::Register();
    camera_object->SetTag(rt::Camera::kMainCameraTag);
    PostEffectsBase::s_RuningCounter = 0;
    FeatureContext::LegacyDevice = false;
  }
  ~PostEffectsTest() override {
    rt::CameraRendering::SetScenePainter({});
    FeatureContext::LegacyDevice = false;
  }

  rt::Player player;
  rt::Ref<rt::SceneObject> camera_object = rt::SceneObject::Create("Main Camera");
  rt::Ref<rt::Camera> camera = camera_object->AddComponent<rt::Camera>();
};

TEST_F(PostEffectsTest, ACircleWipeRunsItsValueToOneAndRemovesItself) {
  EffectExtension::AddCircleWipe(0.5f);
  auto wipe = camera_object->GetComponent<CircleWipe>();
  ASSERT_TRUE(wipe);
  EXPECT_FLOAT_EQ(wipe->TimeScale(), 2.0f);
  EXPECT_EQ(wipe->material()->GetVector("_Spot"), rt::Vector4(0.5f, 0.5f, 0, 0));
  std::vector<float> values;
  for (int frame = 0; frame < 6 && wipe; ++frame) {
    player.Step(0.125f);
    if (wipe) values.push_back(wipe->material()->GetFloat("_Value"));
  }
  EXPECT_EQ(values, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_FALSE(camera_object->GetComponent<CircleWipe>());
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 0);
}

TEST_F(PostEffectsTest, WipeRatesFromDurations) {
  struct Case {
    float duration;
    float rate;
  };
  for (const Case& c : {Case{2.0f, 0.5f}, Case{-2.0f, 1.0f}, Case{0.0f, INFINITY}}) {
    EffectExtension::AddCircleWipe(c.duration);
    auto wipes = camera_object->GetComponents<CircleWipe>();
    ASSERT_EQ(wipes.size(), 1u);
    EXPECT_EQ(wipes[0]->TimeScale(), c.rate) << c.duration;
    rt::Object::DestroyImmediate(rt::Ref<rt::Object>(wipes[0]));
  }
  EffectExtension::AddCircleWipe(0.0f);
  player.Step(0.1f);
  EXPECT_TRUE(camera_object->GetComponent<CircleWipe>());
  player.Step(0.1f);
  EXPECT_FALSE(camera_object->GetComponent<CircleWipe>());
}

TEST_F(PostEffectsTest, ALegacyDeviceRunsAtMostTwoEffects) {
  FeatureContext::LegacyDevice = true;
  for (int i = 0; i < 3; ++i) EffectExtension::AddCircleWipe(100.0f);
  player.Step(0.01f);
  auto wipes = camera_object->GetComponents<CircleWipe>();
  ASSERT_EQ(wipes.size(), 3u);
  EXPECT_TRUE(wipes[0]->enabled());
  EXPECT_TRUE(wipes[1]->enabled());
  EXPECT_FALSE(wipes[2]->enabled());
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 2);
  rt::Object::DestroyImmediate(rt::Ref<rt::Object>(wipes[2]));
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 2);
  rt::Object::DestroyImmediate(rt::Ref<rt::Object>(wipes[0]));
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 1);
  EffectExtension::AddCircleWipe(100.0f);
  player.Step(0.01f);
  EXPECT_TRUE(camera_object->GetComponents<CircleWipe>().back()->enabled());
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 2);
  // Disabled, then removed: counted out once; enabled again: counted in again.
  wipes[1]->SetEnabled(false);
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 1);
  wipes[1]->SetEnabled(true);
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 2);
  wipes[1]->SetEnabled(false);
  rt::Object::DestroyImmediate(rt::Ref<rt::Object>(wipes[1]));
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 1);
}

TEST_F(PostEffectsTest, AnEffectWithoutItsShaderSwitchesItselfOff) {
  auto effect = camera_object->AddComponent<CircleWipe>();
  effect->shader = {};
  player.Step(0.1f);
  EXPECT_FALSE(effect->enabled());
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 0);
}

TEST_F(PostEffectsTest, GrayFadesTheScreenToItsLuminance) {
  rt::CameraRendering::SetScenePainter([](const rt::Camera&, rt::RenderTexture& image) {
    for (auto& pixel : image.pixels()) pixel = rt::Color32(200, 100, 50, 255);
  });
  EffectExtension::AddGrayEffect();
  EffectExtension::AddGrayEffect();
  ASSERT_EQ(camera_object->GetComponents<GrayEffect>().size(), 1u);
  auto gray = camera_object->GetComponent<GrayEffect>();
  EXPECT_EQ(gray->boardCamera, camera);
  for (int i = 0; i < 11; ++i) player.Step(0.25f);
  EXPECT_FLOAT_EQ(gray->material()->GetFloat("_Value"), 0.5f);
  rt::CameraRendering::Render(*camera);
  // Luminance 0.299 * 200 + 0.587 * 100 + 0.114 * 50 = 124.2; halfway there.
  EXPECT_EQ(rt::CameraRendering::Screen()->GetPixel(3, 3), rt::Color32(162, 112, 87, 255));
  for (int i = 0; i < 20; ++i) player.Step(0.25f);
  // The last value written before t passed 1 is held.
  EXPECT_NEAR(gray->material()->GetFloat("_Value"), 0.95f, 1e-4f);
  rt::CameraRendering::Render(*camera);
  EXPECT_EQ(rt::CameraRendering::Screen()->GetPixel(0, 7), rt::Color32(128, 123, 120, 255));
  EXPECT_FALSE(rt::CameraRendering::TargetTexture(*camera));
  EXPECT_EQ(rt::RenderTexture::TemporariesInUse(), 0);
}

TEST_F(PostEffectsTest, BlurSpreadsAPixelAndPulsesOut) {
  rt::Screen::SetSize(16, 16);
  rt::CameraRendering::SetScenePainter([](const rt::Camera&, rt::RenderTexture& image) {
    image.pixels()[4 * 16 + 4] = rt::Color32(255, 255, 255, 255);
  });
  EffectExtension::AddBlurEffect();
  auto blur = camera_object->GetComponent<BlurEffect>();
  blur->downSample = 0;
  blur->iteration = 1;
  blur->BlurRadius = 2.0f;
  player.Step(0.0f);
  rt::CameraRendering::Render(*camera);
  EXPECT_EQ(rt::CameraRendering::Screen()->GetPixel(4, 4), rt::Color32(255, 255, 255, 255));
  for (int i = 0; i < 8; ++i) player.Step(0.2f);
  // Offsets of BlurRadius x 0.48, one pixel.
  EXPECT_NEAR(blur->material()->GetFloat("_percent"), 0.48f, 1e-5f);
  rt::CameraRendering::Render(*camera);
  auto screen = rt::CameraRendering::Screen();
  // Separable 5 taps: the centre keeps 0.4026^2 of its light, its neighbours share the rest.
  EXPECT_EQ(screen->GetPixel(4, 4).r, 41);
  EXPECT_EQ(screen->GetPixel(5, 4).r, screen->GetPixel(4, 5).r);
  EXPECT_EQ(screen->GetPixel(6, 6).r, 1);
  EXPECT_EQ(screen->GetPixel(7, 4).r, 0);
  EXPECT_EQ(rt::RenderTexture::TemporariesInUse(), 0);
  int frames = 0;
  while (camera_object->GetComponent<BlurEffect>() && frames < 100) {
    player.Step(0.1f);
    ++frames;
  }
  EXPECT_NEAR(frames * 0.1f + 1.6f, 3.5f, 0.25f);
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 0);
}

TEST_F(PostEffectsTest, ADissolveHoldsItsTargetUntilRevertedThenEnds) {
  EXPECT_FALSE(EffectExtension::AddDissolveWipe({}));
  rt::Ref<rt::Texture> picture(std::make_shared<rt::RenderTexture>(4, 4, 0));
  auto wipe = EffectExtension::AddDissolveWipe(picture);
  ASSERT_TRUE(wipe);
  EXPECT_EQ(wipe->material()->GetTexture("_TargetTex"), picture);
  std::vector<float> values;
  for (int frame = 0; frame < 6; ++frame) {
    player.Step(0.25f);
    values.push_back(wipe->material()->GetFloat("_Value"));
    if (frame == 1) {
      EXPECT_TRUE(wipe->IsInAnimation());
    }
  }
  EXPECT_EQ(values, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
  EXPECT_FALSE(wipe->IsInAnimation());
  wipe->Revert();
  for (int frame = 0; frame < 4; ++frame) player.Step(0.25f);
  EXPECT_TRUE(wipe);
  player.Step(0.25f);
  EXPECT_FALSE(camera_object->GetComponent<DissolveWipe>());
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 0);
}

TEST_F(PostEffectsTest, TheTwoPointWipeClosesHoldsOpensAndEnds) {
  auto wipe = camera_object->AddComponent<CircleWipeCircle>();
  wipe->SetTimeScale(1.0f / 0.5f);
  wipe->SetFocus(rt::Vector2(0.1f, 0.2f), rt::Vector2(0.8f, 0.9f));
  EXPECT_EQ(wipe->material()->GetVector("_Spot"), rt::Vector4(0.1f, 0.2f, 0, 0));
  // Closing from 0.68 at 2 per second: 0.34 s, then the 2 s gap at the second point.
  int frames = 0;
  while (wipe->m_TimeAcc > 0.0f && frames < 100) {
    player.Step(0.02f);
    ++frames;
  }
  EXPECT_NEAR(frames * 0.02f, 0.36f, 0.03f);
  player.Step(1.0f / 3.0f);
  EXPECT_TRUE(wipe->m_bDelayStart);
  EXPECT_FLOAT_EQ(wipe->material()->GetVector("_Spot").z, 2.0f);
  EXPECT_EQ(wipe->material()->GetVector("_Spot").x, 0.8f);
  int hold = 1;
  while (wipe->m_gapTime > 0.0f && hold < 100) {
    player.Step(1.0f / 3.0f);
    ++hold;
  }
  EXPECT_EQ(hold, 6);
  // Opening 0 to 1 in 0.5 s, then it removes itself rather than stalling at 0.
  for (int frame = 0; frame < 40 && camera_object->GetComponent<CircleWipeCircle>(); ++frame) {
    player.Step(0.05f);
  }
  EXPECT_FALSE(camera_object->GetComponent<CircleWipeCircle>());
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 0);
}

}  // namespace
