/*
 * Tests the screen effects that hang on the main camera: wipes, grey, blur, dissolve, distortion,
 * line and dream, together with the redraw of a character after them. An effect is added through
 * EffectExtension or directly, the player's steps advance its value and write it to its material,
 * and rendering the camera runs its passes. The tests read the material, the pixels or the
 * recorded commands. Running effects share a static counter, which caps them at two on a legacy
 * device, so the tests also check that each effect is counted out once when it stops or is
 * removed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/feature_context.h"
#include "runtime/assets/shader.h"
#include "runtime/core/transform.h"
#include "runtime/render/camera_command_buffers.h"
#include "runtime/render/graphics.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/core/camera.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/render/camera_rendering.h"
#include "runtime/render/render_texture.h"
#include "ui/circle_wipe_circle.h"
#include "ui/effect_extension.h"
#include "ui/post_effect_passes.h"
#include "ui/render_after_post_effect.h"

namespace {

using Tessary::EffectExtension;
using XEffect::tools::BlurEffect;
using XEffect::tools::CircleWipe;
using XEffect::tools::CircleWipeCircle;
using XEffect::tools::DissolveWipe;
using XEffect::tools::DistortEffect;
using XEffect::tools::DreamEffect;
using XEffect::tools::GrayEffect;
using XEffect::tools::LineEffect;
using XEffect::tools::PostEffectsBase;

class PostEffectsTest : public ::testing::Test {
 protected:
  PostEffectsTest() {
    // Small enough to compare single pixels, and the 8 reappears as the divisor wherever a test
    // turns a screen point into a fraction of the screen.
    rt::Screen::SetSize(8, 8);
    rt::Shader::Register(CircleWipe::ShaderName);
    rt::Shader::Register(CircleWipeCircle::ShaderName);
    XEffect::tools::PostEffectPasses::Register();
    // EffectExtension puts its effects on the camera with this tag; without one, AddLineEffect
    // returns an empty reference.
    camera_object->SetTag(rt::Camera::kMainCameraTag);
    // The counter and the device flag are static and outlive a test, so a leftover value would
    // change which effects may run in the next one.
    PostEffectsBase::s_RuningCounter = 0;
    FeatureContext::LegacyDevice = false;
  }
  ~PostEffectsTest() override {
    // The painter is static too and would go on painting into the images of later tests.
    rt::CameraRendering::SetScenePainter({});
    FeatureContext::LegacyDevice = false;
  }

  // Must stay ahead of the scene objects: members are initialised in order, and the camera in turn
  // needs its object.
  rt::Player player;
  rt::Ref<rt::SceneObject> camera_object = rt::SceneObject::Create("Main Camera");
  rt::Ref<rt::Camera> camera = camera_object->AddComponent<rt::Camera>();
};

// A character tagged "Player" with a skinned mesh below it, and one on an inactive child.
struct Character {
  rt::Ref<rt::SceneObject> root = rt::SceneObject::Create("hero");
  rt::Ref<rt::SkinnedMeshRenderer> body;
  rt::Ref<rt::Material> skin;

  Character() {
    // The dream finds the character to redraw by this tag.
    root->SetTag(DreamEffect::PlayerTag);
    auto child = rt::SceneObject::Create("body");
    child->transform()->SetParent(root->transform());
    body = child->AddComponent<rt::SkinnedMeshRenderer>();
    skin = rt::Ref<rt::Material>(std::make_shared<rt::Material>(rt::Shader::Find("Standard")));
    body->SetSharedMaterial(skin);
    auto hidden = rt::SceneObject::Create("cape");
    hidden->transform()->SetParent(root->transform());
    hidden->AddComponent<rt::SkinnedMeshRenderer>();
    // Gives the redraw a renderer that it has to leave out.
    hidden->SetActive(false);
  }
};

TEST_F(PostEffectsTest, ACircleWipeRunsItsValueToOneAndRemovesItself) {
  // A duration of 0.5 s becomes a rate of 1 / 0.5 = 2 per second, so a step of 0.125 s adds 0.25.
  // These are exact in binary, which allows the values to be compared without a tolerance.
  EffectExtension::AddCircleWipe(0.5f);
  auto wipe = camera_object->GetComponent<CircleWipe>();
  ASSERT_TRUE(wipe);
  EXPECT_FLOAT_EQ(wipe->TimeScale(), 2.0f);
  EXPECT_EQ(wipe->material()->GetVector("_Spot"), rt::Vector4(0.5f, 0.5f, 0, 0));
  std::vector<float> values;
  for (int frame = 0; frame < 6 && wipe; ++frame) {
    player.Step(0.125f);
    // Each step writes the value before advancing it, so the first is 0 and the fifth is 1. The
    // sixth step removes the wipe, which empties the reference, hence the second check.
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
  // The rate is 1 / duration, a negative duration falls back to 1, and zero gives infinity instead
  // of an error.
  for (const Case& c : {Case{2.0f, 0.5f}, Case{-2.0f, 1.0f}, Case{0.0f, INFINITY}}) {
    EffectExtension::AddCircleWipe(c.duration);
    auto wipes = camera_object->GetComponents<CircleWipe>();
    ASSERT_EQ(wipes.size(), 1u);
    EXPECT_EQ(wipes[0]->TimeScale(), c.rate) << c.duration;
    // Removes the wipe at once, so that the next round again finds exactly one.
    rt::Object::DestroyImmediate(rt::Ref<rt::Object>(wipes[0]));
  }
  // The first step still shows the value 0 and then jumps past the end; the second one sees that
  // and removes the wipe.
  EffectExtension::AddCircleWipe(0.0f);
  player.Step(0.1f);
  EXPECT_TRUE(camera_object->GetComponent<CircleWipe>());
  player.Step(0.1f);
  EXPECT_FALSE(camera_object->GetComponent<CircleWipe>());
}

TEST_F(PostEffectsTest, ALegacyDeviceRunsAtMostTwoEffects) {
  FeatureContext::LegacyDevice = true;
  // 100 s is far longer than the test, so no wipe ends by itself and changes the counter.
  for (int i = 0; i < 3; ++i) EffectExtension::AddCircleWipe(100.0f);
  player.Step(0.01f);
  auto wipes = camera_object->GetComponents<CircleWipe>();
  ASSERT_EQ(wipes.size(), 3u);
  EXPECT_TRUE(wipes[0]->enabled());
  EXPECT_TRUE(wipes[1]->enabled());
  EXPECT_FALSE(wipes[2]->enabled());
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 2);
  // This one was switched off by the limit and is no longer counted, so removing it must not lower
  // the counter. Removing a running one below does.
  rt::Object::DestroyImmediate(rt::Ref<rt::Object>(wipes[2]));
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 2);
  rt::Object::DestroyImmediate(rt::Ref<rt::Object>(wipes[0]));
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 1);
  EffectExtension::AddCircleWipe(100.0f);
  // The slot freed above is taken when the new wipe starts, which happens in the step and not when
  // it is added.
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
  // Taken away before the first step, which is when the effect checks whether it can run.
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
  // The second call finds the effect already there and adds no other.
  EffectExtension::AddGrayEffect();
  ASSERT_EQ(camera_object->GetComponents<GrayEffect>().size(), 1u);
  auto gray = camera_object->GetComponent<GrayEffect>();
  EXPECT_EQ(gray->boardCamera, camera);
  // A step adds 0.05 and writes before it advances, so the eleventh step writes the sum of ten:
  // 0.5.
  for (int i = 0; i < 11; ++i) player.Step(0.25f);
  EXPECT_FLOAT_EQ(gray->material()->GetFloat("_Value"), 0.5f);
  rt::CameraRendering::Render(*camera);
  // Luminance 0.299 * 200 + 0.587 * 100 + 0.114 * 50 = 124.2; halfway there.
  EXPECT_EQ(rt::CameraRendering::Screen()->GetPixel(3, 3), rt::Color32(162, 112, 87, 255));
  for (int i = 0; i < 20; ++i) player.Step(0.25f);
  // The last value written before t passed 1 is held.
  EXPECT_NEAR(gray->material()->GetFloat("_Value"), 0.95f, 1e-4f);
  rt::CameraRendering::Render(*camera);
  // At 0.95 red is 200 - 0.95 * 75.8 = 127.99, which rounds to 128. Green and blue rise towards
  // the same 124.2.
  EXPECT_EQ(rt::CameraRendering::Screen()->GetPixel(0, 7), rt::Color32(128, 123, 120, 255));
  // Both checks guard against a leak: after rendering, the camera has no target left and no
  // temporary texture is still borrowed.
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
  // Full size and a single round, so that the pixel values can be worked out by hand.
  blur->downSample = 0;
  blur->iteration = 1;
  blur->BlurRadius = 2.0f;
  // A step of no length starts the effect while its strength is still zero, so the first image has
  // to come through unchanged.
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
  // The 1.6 s are the eight steps already taken before the count began.
  EXPECT_NEAR(frames * 0.1f + 1.6f, 3.5f, 0.25f);
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 0);
}

TEST_F(PostEffectsTest, ADissolveHoldsItsTargetUntilRevertedThenEnds) {
  // Without a picture there is nothing to dissolve to, so no effect is added.
  EXPECT_FALSE(EffectExtension::AddDissolveWipe({}));
  rt::Ref<rt::Texture> picture(std::make_shared<rt::RenderTexture>(4, 4, 0));
  auto wipe = EffectExtension::AddDissolveWipe(picture);
  ASSERT_TRUE(wipe);
  EXPECT_EQ(wipe->material()->GetTexture("_TargetTex"), picture);
  std::vector<float> values;
  for (int frame = 0; frame < 6; ++frame) {
    // A quarter per step, reaching 1 at the fifth. Unlike the circle wipe, the sixth step holds
    // the value instead of removing the effect.
    player.Step(0.25f);
    values.push_back(wipe->material()->GetFloat("_Value"));
    if (frame == 1) {
      EXPECT_TRUE(wipe->IsInAnimation());
    }
  }
  EXPECT_EQ(values, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
  EXPECT_FALSE(wipe->IsInAnimation());
  wipe->Revert();
  // Four steps bring the value back down, and the effect is still there; the fifth removes it.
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
  // The frame limit keeps a wipe that never closes from hanging the test. At 0.04 a frame the 0.68
  // needs 17 frames, and the tolerance allows for one more.
  while (wipe->m_TimeAcc > 0.0f && frames < 100) {
    player.Step(0.02f);
    ++frames;
  }
  EXPECT_NEAR(frames * 0.02f, 0.36f, 0.03f);
  player.Step(1.0f / 3.0f);
  EXPECT_TRUE(wipe->m_bDelayStart);
  EXPECT_FLOAT_EQ(wipe->material()->GetVector("_Spot").z, 2.0f);
  EXPECT_EQ(wipe->material()->GetVector("_Spot").x, 0.8f);
  // Starts at 1 because the step above already used up a third of a second of the gap. Six thirds
  // make the 2 s.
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

TEST_F(PostEffectsTest, ALegacyDeviceSwitchesOffADreamAddedAsThirdAndItUndoesItsRedraws) {
  FeatureContext::LegacyDevice = true;
  Character hero;
  EffectExtension::AddDistortEffect();
  EffectExtension::AddCircleWipe(100.0f);
  // Lets the first two effects start and take both slots before the dream arrives.
  player.Step(0.01f);
  EffectExtension::BeginDreamEffect();
  // The redraw is attached as soon as the dream begins, before the limit has been applied, so
  // switching the dream off has to take it away again together with its command buffer.
  EXPECT_TRUE(hero.root->GetComponent<Quillory::RenderAfterPostEffect>());
  player.Step(0.01f);
  auto dream = camera_object->GetComponent<DreamEffect>();
  ASSERT_TRUE(dream);
  EXPECT_FALSE(dream->enabled());
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 2);
  EXPECT_FALSE(hero.root->GetComponent<Quillory::RenderAfterPostEffect>());
  EXPECT_EQ(rt::CameraCommandBuffers::Count(*camera), 0);
  rt::Object::DestroyImmediate(rt::Ref<rt::Object>(dream));
  // The dream was never left counted, so destroying it leaves the two others in the counter.
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 2);
}

TEST_F(PostEffectsTest, ADreamBlursInHoldsAndPlaysBackWhenEnded) {
  Character hero;
  EffectExtension::BeginDreamEffect();
  auto dream = camera_object->GetComponent<DreamEffect>();
  ASSERT_TRUE(dream);
  // The character is drawn again after the opaque image effects, the inactive cape is not.
  auto redraw = hero.root->GetComponent<Quillory::RenderAfterPostEffect>();
  ASSERT_TRUE(redraw);
  ASSERT_EQ(redraw->renders.size(), 1u);
  EXPECT_EQ(rt::CameraCommandBuffers::Get(*camera, Quillory::RenderAfterPostEffect::Stage).size(),
            1u);
  // Four seconds at 0.35 per second would reach 1.4 if nothing stopped it. With 0.035 a step, 28
  // steps give 0.98 and the next one 1.015, where it stays.
  for (int i = 0; i < 40; ++i) player.Step(0.1f);
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 1);
  // Held just above 1: the last step that started at or below 1.
  EXPECT_GT(dream->m_TimeAcc, 1.0f);
  EXPECT_LT(dream->m_TimeAcc, 1.04f);
  EXPECT_FLOAT_EQ(dream->material()->GetFloat("_Progress"), dream->m_TimeAcc);
  EXPECT_FLOAT_EQ(dream->material()->GetFloat("_TwistProgress"), dream->m_twistStrength);

  // Begun again while it runs: only the twist starts over.
  const float blur = dream->m_TimeAcc;
  EffectExtension::BeginDreamEffect();
  EXPECT_EQ(camera_object->GetComponents<DreamEffect>().size(), 1u);
  EXPECT_EQ(dream->m_twistStrength, 0.0f);
  EXPECT_EQ(dream->m_TimeAcc, blur);
  player.Step(0.1f);
  EXPECT_EQ(dream->m_TimeAcc, blur);
  // One step after the restart: 0.1 * 0.35. The blur, already past 1, does not move.
  EXPECT_NEAR(dream->m_twistStrength, 0.035f, 1e-6f);

  // Ended: plays back and is gone once the twist, the lower of the two, falls below 0.
  EffectExtension::EndDreamEffect();
  EXPECT_FLOAT_EQ(dream->m_timeScale, -0.35f);
  int frames = 0;
  while (camera_object->GetComponent<DreamEffect>() && frames < 100) {
    player.Step(0.012f);
    ++frames;
  }
  // 0.035 falls by 0.0042 a frame: below 0 after the ninth, destroyed at the end of the tenth.
  EXPECT_EQ(frames, 10);
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 0);
  EXPECT_FALSE(hero.root->GetComponent<Quillory::RenderAfterPostEffect>());
  EXPECT_EQ(rt::CameraCommandBuffers::Count(*camera), 0);
}

TEST_F(PostEffectsTest, TheDreamImageRunsBothPassesThenTheBlurAtReducedSize) {
  struct Blit {
    int pass;
    int width;
    int target_width;
    rt::Vector4 offsets;
  };
  std::vector<Blit> blits;
  for (int pass : {0, 1}) {
    // Replaces the dream's two passes with recorders. Nothing is drawn, as the test needs just the
    // order, sizes and offsets. The offsets are copied at each blit because the same material
    // property changes between them.
    rt::Graphics::RegisterPass(DreamEffect::ShaderName, pass,
                               [&blits, pass](const rt::TexturePixels& source,
                                              rt::RenderTexture& target, const rt::Material& m) {
                                 blits.push_back({pass, source.width, target.width(),
                                                  m.GetVector("_offsets")});
                               });
  }
  EffectExtension::BeginDreamEffect();
  auto dream = camera_object->GetComponent<DreamEffect>();
  dream->BlurRadius = 3.0f;
  // The effect has to start in a step before the camera can render with it.
  player.Step(0.1f);
  rt::CameraRendering::Render(*camera);
  ASSERT_EQ(blits.size(), 6u);
  EXPECT_EQ(blits[0].pass, 0);
  EXPECT_EQ(blits[0].width, 8);
  EXPECT_EQ(blits[1].pass, 1);
  EXPECT_EQ(blits[1].target_width, 8);
  // Two rounds of two blits at half size: first down the image with offset (0, 3), then across
  // with (3, 0). The 3 is the BlurRadius set above.
  for (std::size_t i = 2; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(blits[i].pass, 0);
    EXPECT_EQ(blits[i].width, 4);
    EXPECT_EQ(blits[i].target_width, 4);
    EXPECT_EQ(blits[i].offsets, i % 2 == 0 ? rt::Vector4(0, 3, 0, 0) : rt::Vector4(3, 0, 0, 0));
  }
  EXPECT_EQ(rt::RenderTexture::TemporariesInUse(), 0);
}

TEST_F(PostEffectsTest, ADistortionGoesUpAndDownUntilRemoved) {
  EffectExtension::AddDistortEffect();
  // Adding it twice must leave one, as two would distort the image twice and take two slots of the
  // counter.
  EffectExtension::AddDistortEffect();
  ASSERT_EQ(camera_object->GetComponents<DistortEffect>().size(), 1u);
  auto distort = camera_object->GetComponent<DistortEffect>();
  // Quarter-second frames at 0.5 per second: 0, 0.125, ..., 1, then back down and up again.
  std::vector<float> values;
  for (int frame = 0; frame < 20; ++frame) {
    player.Step(0.25f);
    values.push_back(distort->material()->GetFloat("_Value"));
  }
  const std::vector<float> expected{0.0f,   0.125f, 0.25f,  0.375f, 0.5f,  0.625f, 0.75f,
                                    0.875f, 1.0f,   0.875f, 0.75f,  0.625f, 0.5f,  0.375f,
                                    0.25f,  0.125f, 0.0f,   0.125f, 0.25f, 0.375f};
  EXPECT_EQ(values, expected);
  EXPECT_TRUE(camera_object->GetComponent<DistortEffect>());

  rt::Ref<rt::Texture> noise(std::make_shared<rt::RenderTexture>(2, 2, 0));
  // Assigned long after the start, yet it reaches the material, because rendering passes it on
  // again.
  distort->noise = noise;
  rt::CameraRendering::Render(*camera);
  EXPECT_EQ(distort->material()->GetTexture("_NoiseTex"), noise);
  EXPECT_FLOAT_EQ(distort->material()->GetFloat("_Progress"), distort->m_TimeAcc);
}

TEST_F(PostEffectsTest, ALineEffectTakesItsPositionsAndStops) {
  auto line = EffectExtension::AddLineEffect(rt::Vector3(1, 2, 3), 0.5f, 0.25f);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->curPostion, rt::Vector4(1, 2, 3, 0));
  EXPECT_EQ(line->width, 0.5f);
  EXPECT_EQ(line->height, 0.25f);
  // Lies off the camera's axis, so its projection differs from the screen's centre; the check
  // against 0.5 below would notice a position that was never projected.
  const rt::Vector3 target(1.0f, -0.5f, 10.0f);
  line->SetCurrentPosition(target);
  const rt::Vector3 screen = camera->WorldToScreenPoint(target);
  EXPECT_EQ(line->curPostion, rt::Vector4(screen.x / 8.0f, screen.y / 8.0f, 0, 0));
  EXPECT_NE(line->curPostion.x, 0.5f);
  line->radius = 0.3f;
  player.Step(0.1f);
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 1);
  // The step alone is not enough here: the line's fields are copied to the material when the
  // camera renders.
  rt::CameraRendering::Render(*camera);
  EXPECT_EQ(line->material()->GetVector("_curPosition"), line->curPostion);
  EXPECT_FLOAT_EQ(line->material()->GetFloat("_radius"), 0.3f);
  EXPECT_FLOAT_EQ(line->material()->GetFloat("_width"), 0.5f);
  EXPECT_FLOAT_EQ(line->material()->GetFloat("_height"), 0.25f);
  EXPECT_FLOAT_EQ(line->material()->GetFloat("_totalFactor"), 1.0f);
  line->StopEffect();
  // StopEffect takes effect by the end of the next step, when the line is gone and counted out.
  player.Step(0.1f);
  EXPECT_FALSE(camera_object->GetComponent<LineEffect>());
  EXPECT_EQ(PostEffectsBase::s_RuningCounter, 0);

  camera_object->SetTag("Untagged");
  EXPECT_FALSE(EffectExtension::AddLineEffect(rt::Vector3(0, 0, 0), 1, 1));
}

TEST_F(PostEffectsTest, TheTwoPointWipeFromPositionsTakesItsHtmlColour) {
  const rt::Vector3 lhs(-1.0f, 1.0f, 10.0f);
  const rt::Vector3 rhs(2.0f, 0.0f, 10.0f);
  struct Case {
    const char* text;
    rt::Color color;
  };
  // The last two digits are the alpha, and hexadecimal 80 is 128 of 255. Text that is no colour
  // gives black.
  for (const Case& c : {Case{"#FF000080", rt::Color(1, 0, 0, 128 / 255.0f)},
                        Case{"nonsense", rt::Color::black()}}) {
    SCOPED_TRACE(c.text);
    EffectExtension::AddCircleWipeCircleWithPosition(0.5f, lhs, rhs, c.text);
    auto wipe = camera_object->GetComponent<CircleWipeCircle>();
    ASSERT_TRUE(wipe);
    EXPECT_FLOAT_EQ(wipe->TimeScale(), 2.0f);
    // The expected points repeat the projection and the division by the screen size of 8, so both
    // ends of the wipe are checked as fractions of the screen.
    const rt::Vector3 beg = camera->WorldToScreenPoint(lhs);
    const rt::Vector3 end = camera->WorldToScreenPoint(rhs);
    EXPECT_EQ(wipe->m_begFocus, rt::Vector2(beg.x / 8.0f, beg.y / 8.0f));
    EXPECT_EQ(wipe->m_endFocus, rt::Vector2(end.x / 8.0f, end.y / 8.0f));
    EXPECT_EQ(wipe->material()->GetColor("_Color"), c.color);
    // Without this, the second round would find the wipe of the first.
    rt::Object::DestroyImmediate(rt::Ref<rt::Object>(wipe));
  }
}

TEST_F(PostEffectsTest, TheRedrawDetachesFromTheCameraItAttachedTo) {
  Character hero;
  EffectExtension::AddRenderAfterPostEffect(hero.root);
  EffectExtension::AddRenderAfterPostEffect(hero.root);
  ASSERT_EQ(hero.root->GetComponents<Quillory::RenderAfterPostEffect>().size(), 1u);
  rt::CameraRendering::Render(*camera);
  const auto& ran = rt::CameraCommandBuffers::LastRun(*camera);
  // One clear and one draw: the inactive cape adds no command. The clear removes depth but keeps
  // colour, so the character is drawn over the finished image without being hidden by the scene's
  // depth.
  ASSERT_EQ(ran.size(), 2u);
  EXPECT_EQ(ran[0].command.kind, rt::CommandBuffer::Kind::ClearRenderTarget);
  EXPECT_TRUE(ran[0].command.clearDepth);
  EXPECT_FALSE(ran[0].command.clearColor);
  EXPECT_EQ(ran[1].command.kind, rt::CommandBuffer::Kind::DrawRenderer);
  EXPECT_EQ(ran[1].command.renderer, rt::Ref<rt::Renderer>(hero.body));
  EXPECT_EQ(ran[1].command.material, hero.skin);
  EXPECT_EQ(ran[1].stage, rt::CameraEvent::AfterImageEffectsOpaque);

  // Another camera becomes the main one; disabling still detaches from the first.
  camera_object->SetTag("Untagged");
  auto other = rt::SceneObject::Create("Other Camera");
  other->SetTag(rt::Camera::kMainCameraTag);
  other->AddComponent<rt::Camera>();
  auto redraw = hero.root->GetComponent<Quillory::RenderAfterPostEffect>();
  // Holds on to the buffer so that its contents can still be checked after the component has
  // dropped it.
  auto buffer = redraw->buffers.at(0);
  redraw->SetEnabled(false);
  // The count is taken on the first camera, which is no longer the main one. Looking up the main
  // camera again when disabling would leave the buffer attached here.
  EXPECT_EQ(rt::CameraCommandBuffers::Count(*camera), 0);
  EXPECT_TRUE(buffer->commands().empty());
  EXPECT_TRUE(redraw->buffers.empty());
}

}  // namespace
