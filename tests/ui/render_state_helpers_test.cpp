#include <gtest/gtest.h>

#include <memory>

#include "runtime/anim/animator.h"
#include "runtime/assets/shader.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/render/particle_system.h"
#include "runtime/skeleton/skeleton_graphic.h"
#include "ui/game_util.h"

namespace {

using Quillory::GameUtil;

class RenderStateHelpersTest : public ::testing::Test {
 protected:
  ~RenderStateHelpersTest() override { rt::RenderTexture::ReleaseFreeTemporaries(); }
  static rt::Ref<rt::SceneObject> ChildOf(const rt::Ref<rt::SceneObject>& parent,
                                          const char* name) {
    auto child = rt::SceneObject::Create(name);
    child->transform()->SetParent(parent->transform());
    return child;
  }
  rt::Player player;
  rt::LogCapture log;
};

TEST_F(RenderStateHelpersTest, SetShaderSwapsOnlyForAnotherNameAndLogsAMissingShader) {
  rt::Ref<rt::Shader> original = rt::Shader::Register("Custom/Same");
  auto material = std::make_shared<rt::Material>(original, "m");
  GameUtil::SetShader(rt::Ref<rt::Material>(material), "Custom/Same");
  EXPECT_TRUE(material->shader() == original);
  GameUtil::SetShader(rt::Ref<rt::Material>(material), "UI/Button");
  EXPECT_EQ(material->shader()->name(), "UI/Button");
  GameUtil::SetShader(rt::Ref<rt::Material>(material), "Missing/Shader");
  EXPECT_EQ(material->shader()->name(), "UI/Button");
  ASSERT_EQ(log.Count(rt::LogType::Error), 1u);
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "Missing/Shader:"));
  GameUtil::SetShader({}, "UI/Button");
}

TEST_F(RenderStateHelpersTest, UpdateMaterialShaderGivesTheFirstActiveGraphicAnOwnedCopy) {
  auto root = rt::SceneObject::Create("root");
  auto asleep = ChildOf(root, "asleep");
  auto hidden = asleep->AddComponent<rt::SkeletonGraphic>();
  asleep->SetActive(false);
  auto awake = ChildOf(root, "awake");
  auto graphic = awake->AddComponent<rt::SkeletonGraphic>();
  auto shared = std::make_shared<rt::Material>(rt::Shader::Find("UI/Default"), "shared");
  shared->SetFloat("_Grey", 0.5f);
  graphic->SetMaterial(rt::Ref<rt::Material>(shared));

  GameUtil::UpdateMaterialShader(root, "UI/Button");
  rt::Ref<rt::Material> first = graphic->material();
  ASSERT_TRUE(first);
  EXPECT_FALSE(first == rt::Ref<rt::Material>(shared));
  EXPECT_EQ(first->shader()->name(), "UI/Button");
  EXPECT_EQ(first->GetFloat("_Grey"), 0.5f);
  EXPECT_EQ(shared->shader()->name(), "UI/Default") << "the shared material is left alone";
  EXPECT_TRUE(hidden->material() == rt::Graphic::defaultGraphicMaterial());

  GameUtil::UpdateMaterialShader(root, "UI/Default");
  rt::Ref<rt::Material> second = graphic->material();
  EXPECT_EQ(second->shader()->name(), "UI/Default");
  EXPECT_EQ(second->GetFloat("_Grey"), 0.5f);
  EXPECT_FALSE(first) << "the copy made before is released";
  EXPECT_TRUE(shared->shader());

  GameUtil::UpdateMaterialShader(root, "Missing/Shader");
  EXPECT_TRUE(graphic->material() == second);
  EXPECT_EQ(log.Count(rt::LogType::Error), 1u);
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "Missing/Shader"));

  rt::Ref<rt::SkeletonGraphic> clone = rt::Object::Instantiate(graphic);
  EXPECT_FALSE(clone->material() == second) << "a copy owns a material of its own";
  EXPECT_EQ(clone->material()->shader()->name(), "UI/Default");
  rt::Object::DestroyImmediate(rt::Ref<rt::Object>(awake));
  EXPECT_FALSE(second) << "the last copy goes with its graphic";
  EXPECT_TRUE(clone->material());

  GameUtil::UpdateMaterialShader(rt::SceneObject::Create("bare"), "UI/Button");
  GameUtil::UpdateMaterialShader({}, "UI/Button");
}

TEST_F(RenderStateHelpersTest, ResetCullModeSetsOnlyTheObjectsOwnAnimator) {
  auto root = rt::SceneObject::Create("root");
  auto own = root->AddComponent<rt::Animator>();
  auto child = ChildOf(root, "child");
  auto below = child->AddComponent<rt::Animator>();
  own->SetCullingMode(rt::AnimatorCullingMode::CullCompletely);
  GameUtil::ResetCullMode(root);
  EXPECT_EQ(own->cullingMode(), rt::AnimatorCullingMode::CullUpdateTransforms);
  EXPECT_EQ(below->cullingMode(), rt::AnimatorCullingMode::AlwaysAnimate);
  GameUtil::ResetCullMode(rt::SceneObject::Create("bare"));
  GameUtil::ResetCullMode({});
}

TEST_F(RenderStateHelpersTest, ParticleVisibilityReachesInactiveParticlesToo) {
  auto root = rt::SceneObject::Create("root");
  auto hidden = ChildOf(root, "hidden");
  hidden->AddComponent<rt::ParticleSystem>();
  hidden->SetActive(false);
  GameUtil::SetParticleSystemVisible(root, true);
  EXPECT_TRUE(hidden->activeSelf());
  GameUtil::SetParticleSystemVisible(root, false);
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_TRUE(root->activeSelf());
}

TEST_F(RenderStateHelpersTest, MaskInteractionSkipsSpritesUnderInactiveObjects) {
  auto root = rt::SceneObject::Create("root");
  auto own = root->AddComponent<rt::SpriteRenderer>();
  auto asleep = ChildOf(root, "asleep");
  auto hidden = asleep->AddComponent<rt::SpriteRenderer>();
  asleep->SetActive(false);
  GameUtil::SetAllChildrenSpriteMaskInteraction(root, rt::SpriteMaskInteraction::VisibleInsideMask);
  EXPECT_EQ(own->maskInteraction(), rt::SpriteMaskInteraction::VisibleInsideMask);
  EXPECT_EQ(hidden->maskInteraction(), rt::SpriteMaskInteraction::None);
}

TEST_F(RenderStateHelpersTest, UiRenderTexturesComeFromAndGoBackToThePool) {
  rt::Ref<rt::RenderTexture> capture = GameUtil::CreateUIRenderTexture(320, 180);
  ASSERT_TRUE(capture);
  EXPECT_EQ(capture->depth(), 24);
  const int inUse = rt::RenderTexture::TemporariesInUse();
  auto plain = std::make_shared<rt::Texture2D>(2, 2);
  GameUtil::RecycleUIRenderTexture(rt::Ref<rt::Object>(plain));
  GameUtil::RecycleUIRenderTexture({});
  EXPECT_EQ(rt::RenderTexture::TemporariesInUse(), inUse);
  GameUtil::RecycleUIRenderTexture(rt::Ref<rt::Object>(capture));
  EXPECT_EQ(rt::RenderTexture::TemporariesInUse(), inUse - 1);
  EXPECT_FALSE(GameUtil::CreateUIRenderTexture(0, 180));
  EXPECT_FALSE(GameUtil::CreateUIRenderTexture(320, 100000));
  EXPECT_EQ(log.Count(rt::LogType::Error), 2u);
}

}  // namespace
