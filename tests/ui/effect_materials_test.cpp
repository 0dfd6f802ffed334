#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/assets/material.h"
#include "runtime/assets/shader.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/render/mesh_renderer.h"
#include "ui/effect_extension.h"
#include "ui/fbx_transparency.h"

namespace {

using Tessary::EffectExtension;
using Materials = std::optional<std::vector<rt::Ref<rt::Material>>>;

rt::Ref<rt::Material> MaterialOn(const char* shader) {
  return rt::Ref<rt::Material>(std::make_shared<rt::Material>(rt::Shader::Register(shader)));
}

// A character: a root with a skinned body (two materials) under it and a mesh prop beside it.
class EffectMaterialsTest : public ::testing::Test {
 protected:
  EffectMaterialsTest() {
    body->transform()->SetParent(character->transform(), false);
    prop->transform()->SetParent(character->transform(), false);
    skin->SetSharedMaterials({MaterialOn("Standard"), MaterialOn("WendMoor/Hair")});
    mesh->SetSharedMaterial(MaterialOn("Standard"));
    rt::Shader::Register("WendMoor/Outline");
  }
  std::vector<std::string> ShaderNames() {
    std::vector<std::string> names;
    for (const auto& material : skin->sharedMaterials()) names.push_back(material->shader()->name());
    return names;
  }

  rt::Player player;
  rt::Ref<rt::SceneObject> character = rt::SceneObject::Create("hero");
  rt::Ref<rt::SceneObject> body = rt::SceneObject::Create("body");
  rt::Ref<rt::SceneObject> prop = rt::SceneObject::Create("prop");
  rt::Ref<rt::SkinnedMeshRenderer> skin = body->AddComponent<rt::SkinnedMeshRenderer>();
  rt::Ref<rt::MeshRenderer> mesh = prop->AddComponent<rt::MeshRenderer>();
};

TEST_F(EffectMaterialsTest, ACharacterShaderSwapIsRestoredWithTheReturnedNames) {
  Materials mat;
  const auto oldNames =
      EffectExtension::SetMaterialShaderForCharacter(character, "WendMoor/Outline", 3000, mat);
  ASSERT_TRUE(oldNames);
  EXPECT_EQ(*oldNames, (std::vector<std::string>{"Standard", "WendMoor/Hair"}));
  ASSERT_TRUE(mat);
  EXPECT_EQ(*mat, skin->sharedMaterials()) << "the renderer's own copies";
  EXPECT_EQ(ShaderNames(), (std::vector<std::string>{"WendMoor/Outline", "WendMoor/Outline"}));
  EXPECT_EQ((*mat)[1]->renderQueue(), 3000);

  EffectExtension::SetShaderParams(*mat, "_OutlineColor", rt::Color(1, 0, 0, 1));
  EffectExtension::SetShaderParams((*mat)[0], "_Outline", 0.5f);
  EXPECT_EQ((*mat)[1]->GetColor("_OutlineColor"), rt::Color(1, 0, 0, 1));
  EXPECT_EQ((*mat)[0]->GetFloat("_Outline"), 0.5f);

  EffectExtension::SetMaterialShaderForCharacter(character, *oldNames, -1);
  EXPECT_EQ(ShaderNames(), *oldNames);
  EXPECT_EQ((*mat)[0]->renderQueue(), -1);

  EffectExtension::SetMaterialShaderForCharacter(character, std::vector<std::string>{"Standard"},
                                                 2000);
  EXPECT_EQ(ShaderNames(), *oldNames) << "a count that differs changes nothing";
}

TEST_F(EffectMaterialsTest, AShaderSwapWithoutShaderOrMaterialsLogsAndGivesNone) {
  struct Case {
    const char* what;
    rt::Ref<rt::SceneObject> go;
    const char* shader;
  };
  const auto bare = rt::SceneObject::Create("bare");
  bare->AddComponent<rt::SkinnedMeshRenderer>();
  for (const Case& c : {Case{"unknown shader", character, "No/Such"},
                        Case{"no materials", bare, "WendMoor/Outline"},
                        Case{"no skinned mesh", prop, "WendMoor/Outline"},
                        Case{"no object", nullptr, "WendMoor/Outline"}}) {
    SCOPED_TRACE(c.what);
    rt::LogCapture log;
    Materials mat = std::vector<rt::Ref<rt::Material>>{};
    EXPECT_FALSE(EffectExtension::SetMaterialShaderForCharacter(c.go, c.shader, 3000, mat));
    EXPECT_FALSE(mat);
    EXPECT_EQ(log.Count(rt::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(rt::LogType::Error, c.shader));
  }
  EXPECT_EQ(ShaderNames(), (std::vector<std::string>{"Standard", "WendMoor/Hair"}));
}

TEST_F(EffectMaterialsTest, TheProperRenderersAreSkinnedFirstThenMeshes) {
  const auto renderers = EffectExtension::GetAllProperRenderers(character);
  ASSERT_EQ(renderers.size(), 2u);
  EXPECT_EQ(renderers[0], rt::Ref<rt::Renderer>(skin));
  EXPECT_EQ(renderers[1], rt::Ref<rt::Renderer>(mesh));
}

TEST_F(EffectMaterialsTest, AFadeCallsBackOncePerFadedObject) {
  int calls = 0;
  EffectExtension::FbxFadeOut(character, 0.2f, [&] { ++calls; });
  ASSERT_TRUE(body->GetComponent<Quillory::FbxTransparency>());
  ASSERT_TRUE(prop->GetComponent<Quillory::FbxTransparency>());
  for (int i = 0; i < 5; ++i) player.Step(0.1f);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(body->activeSelf());
  EXPECT_FALSE(prop->activeSelf());
}

TEST_F(EffectMaterialsTest, AFadeOfAnObjectWithoutRenderersLogsAndNeverCallsBack) {
  const auto empty = rt::SceneObject::Create("empty");
  int calls = 0;
  rt::LogCapture log;
  EffectExtension::FbxFadeIn(empty, 0.1f, [&] { ++calls; });
  EffectExtension::FbxFadeOut(nullptr, 0.1f, [&] { ++calls; });
  for (int i = 0; i < 5; ++i) player.Step(0.1f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(empty->GetComponent<Quillory::FbxTransparency>());
  EXPECT_EQ(log.Count(rt::LogType::Error), 2u);
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "empty"));
}

}  // namespace
