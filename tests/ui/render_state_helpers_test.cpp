#include <gtest/gtest.h>

#include <memory>

#include "runtime/assets/shader.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/render/particle_system.h"
#include "ui/game_util.h"

namespace {

using Quillory::GameUtil;

class RenderStateHelpersTest : public ::testing::Test {
 protected:
  ~RenderStateHelpersTest() override { rt::RenderTexture::ReleaseFreeTemporaries(); }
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

TEST_F(RenderStateHelpersTest, ParticleVisibilityReachesInactiveParticlesToo) {
  auto root = rt::SceneObject::Create("root");
  auto hidden = rt::SceneObject::Create("hidden");
  hidden->transform()->SetParent(root->transform());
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
  auto asleep = rt::SceneObject::Create("asleep");
  asleep->transform()->SetParent(root->transform());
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
