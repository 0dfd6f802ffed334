/*
 * Steps a player by hand and checks what the model fade, the rotation and the texture scroll have
 * done after a known amount of time. The fade tests share one fixture: a fade is started, frames
 * are stepped, and the result is read back from the renderer's shared materials, the object's
 * active flag and a callback counter. The other two tests build their own player and object, set
 * the public fields before the first step, and compare the transform or the material with a value
 * worked out from elapsed time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/assets/material.h"
#include "runtime/assets/shader.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"
#include "runtime/render/mesh_renderer.h"
#include "ui/fbx_transparency.h"
#include "ui/rotation_controller.h"
#include "ui/uv_scroll.h"

namespace {

using Quillory::FbxTransparency;

// A model drawn with two materials: one opaque, one already on the character shader.
class FbxTransparencyTest : public ::testing::Test {
 protected:
  FbxTransparencyTest() {
    renderer->SetSharedMaterials(
        {Material("Standard"), Material("WendMoor/CharacterTransparency")});
  }
  static rt::Ref<rt::Material> Material(const char* shader) {
    return rt::Ref<rt::Material>(std::make_shared<rt::Material>(rt::Shader::Register(shader)));
  }
  std::vector<float> Alphas() {
    std::vector<float> alphas;
    for (const auto& material : renderer->sharedMaterials()) {
      alphas.push_back(material->GetFloat("_Alpha"));
    }
    return alphas;
  }

  // Declared first, so the player exists before the objects below are created and is destroyed
  // after the handles to them. The constructor body may use renderer because these initializers
  // run before it.
  rt::Player player;
  rt::Ref<rt::SceneObject> model = rt::SceneObject::Create("model");
  rt::Ref<rt::MeshRenderer> renderer = model->AddComponent<rt::MeshRenderer>();
  rt::Ref<FbxTransparency> fade = model->AddComponent<FbxTransparency>();
  int calls = 0;
};

TEST_F(FbxTransparencyTest, AFadeInDrawsFromZeroAndEndsOpaqueWithOneCallback) {
  fade->FadeIn(1.0f, [this] { ++calls; });
  EXPECT_FALSE(renderer->enabled());
  const auto materials = renderer->sharedMaterials();
  EXPECT_EQ(materials[0]->shader()->name(), "WendMoor/FbxTransparency");
  EXPECT_EQ(materials[1]->shader()->name(), "WendMoor/CharacterTransparency");
  // The renderer stays off until this step, which draws alpha 0 and does not count its 0.25 s. The
  // next three steps give 0.75, and the last four pass 1 s with steps to spare, so a repeated
  // callback would show up in calls.
  player.Step(0.25f);
  EXPECT_TRUE(renderer->enabled());
  EXPECT_EQ(Alphas(), (std::vector<float>{0.0f, 0.0f}));
  for (int i = 0; i < 3; ++i) player.Step(0.25f);
  EXPECT_NEAR(Alphas()[0], 0.75f, 1e-5f);
  EXPECT_EQ(calls, 0);
  for (int i = 0; i < 4; ++i) player.Step(0.25f);
  EXPECT_EQ(Alphas(), (std::vector<float>{1.0f, 1.0f}));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(fade->started);
  EXPECT_TRUE(model->activeSelf());
}

TEST_F(FbxTransparencyTest, AFadeOutEndsInactiveAndOpaque) {
  fade->FadeOut(0.5f, [this] { ++calls; });
  EXPECT_TRUE(renderer->enabled());
  player.Step(0.25f);
  EXPECT_EQ(Alphas()[0], 1.0f);
  player.Step(0.25f);
  EXPECT_NEAR(Alphas()[0], 0.5f, 1e-5f);
  for (int i = 0; i < 3; ++i) player.Step(0.25f);
  // The object ends hidden, yet its alpha is back at 1, so activating it again shows an opaque
  // model.
  EXPECT_FALSE(model->activeSelf());
  EXPECT_EQ(Alphas(), (std::vector<float>{1.0f, 1.0f}));
  EXPECT_EQ(calls, 1);
}

TEST_F(FbxTransparencyTest, ACallbackMayStartTheNextFade) {
  // Each fade needs one step at its start value and then 0.1 s, so six steps cover both. The inner
  // callback runs only if the fade started inside the outer one survives that callback's return.
  fade->FadeIn(0.1f, [this] { fade->FadeIn(0.1f, [this] { ++calls; }); });
  for (int i = 0; i < 6; ++i) player.Step(0.1f);
  EXPECT_EQ(calls, 1) << "the state is cleared before calling back, not after";
}

TEST(RotationControllerTest, SpinsAtItsRatesAboutItsOwnAxes) {
  rt::Player player;
  auto go = rt::SceneObject::Create("fan");
  auto spin = go->AddComponent<Quillory::RotationController>();
  spin->speedX = 0.0f;
  spin->speedZ = 0.0f;
  spin->speedY = 90.0f;
  // Four steps of 0.25 s at 90 degrees per second make a quarter turn about y, which carries
  // forward from +z to +x.
  for (int i = 0; i < 4; ++i) player.Step(0.25f);
  const rt::Vector3 forward = go->transform()->forward();
  EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
  EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
}

TEST(UVScrollTest, ScrollsOneUnitEveryTenSecondsAtSpeedOneTenth) {
  rt::Player player;
  auto material = rt::Ref<rt::Material>(std::make_shared<rt::Material>(rt::Ref<rt::Shader>()));
  // The vector holds the tiling in x and y and the offset in z and w. The scroll replaces the
  // starting y offset of 0.7 instead of adding to it: after about 10 s it is 1.0, not 1.7.
  material->SetVector("_MainTex_ST", {2.0f, 2.0f, 0.3f, 0.7f});
  auto scroll = rt::SceneObject::Create("water")->AddComponent<Quillory::UVScroll>();
  // The empty second material has to be stepped over, and there are fewer speeds than materials.
  // The offsets list still gets one entry per material, the empty one included.
  scroll->materials = {material, rt::Ref<rt::Material>()};
  scroll->speedsY = {0.1f};
  for (int i = 0; i < 100; ++i) player.Step(0.1f);
  const float time = rt::Time::time();
  EXPECT_NEAR(time, 10.0f, 0.2f);
  EXPECT_NEAR(material->mainTextureOffset().y, time * 0.1f, 1e-5f);
  EXPECT_EQ(material->mainTextureOffset().x, 0.3f);
  const rt::Vector4 st = material->GetVector("_MainTex_ST");
  EXPECT_EQ(st.x, 2.0f) << "the tiling is kept";
  ASSERT_EQ(scroll->offsets.size(), 2u);
}

}  // namespace
