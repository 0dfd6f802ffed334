/*
 * Checks the named properties of rt::Material and the lookup of rt::Shader by name. A property
 * name holds one value of one kind: setting another kind replaces it, and the tests read a
 * mismatched kind as zero or empty, not as a conversion. Copies start with the same values and
 * then go their own way. Shaders are shared through a registry, so Find and Register hand out the
 * same object for the same name.
 */
#include "runtime/assets/material.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/assets/shader.h"
#include "runtime/assets/texture2d.h"

namespace {

TEST(MaterialTest, PropertiesKeepTheKindLastSet) {
  rt::Material material(rt::Shader::Find("UI/Default"), "m");
  auto texture = std::make_shared<rt::Texture2D>(2, 2, "t");
  EXPECT_FALSE(material.HasProperty("_Value"));
  // A property that was never set reads as zero, so only HasProperty tells it from one set to
  // zero.
  EXPECT_EQ(material.GetFloat("_Value"), 0.0f);

  material.SetFloat("_Value", 0.25f);
  EXPECT_TRUE(material.HasProperty("_Value"));
  EXPECT_EQ(material.GetFloat("_Value"), 0.25f);
  material.SetColor("_Value", rt::Color(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(material.GetFloat("_Value"), 0.0f) << "now a colour";
  EXPECT_EQ(material.GetColor("_Value").r, 1.0f);
  material.SetVector("_Offsets", rt::Vector4(1, 2, 3, 4));
  EXPECT_EQ(material.GetVector("_Offsets").z, 3.0f);
  material.SetTexture("_MainTex", rt::Ref<rt::Texture>(texture));
  EXPECT_TRUE(material.GetTexture("_MainTex") == rt::Ref<rt::Texture>(texture));
  // An empty reference is stored as a value: the property stays present and reads back empty.
  material.SetTexture("_MainTex", {});
  EXPECT_TRUE(material.HasProperty("_MainTex"));
  EXPECT_FALSE(material.GetTexture("_MainTex"));
}

TEST(MaterialTest, IntsMatricesAndArraysAreKindsOfTheirOwn) {
  rt::Material material(rt::Shader::Find("UI/Default"), "m");
  material.SetInt("_Stencil", 3);
  EXPECT_EQ(material.GetInt("_Stencil"), 3);
  EXPECT_EQ(material.GetFloat("_Stencil"), 0.0f) << "an int is not a float";
  rt::Matrix4x4 m = rt::Matrix4x4::identity();
  // Identity has 0 here, so reading 5 back shows the stored matrix and not a default.
  m.m03 = 5.0f;
  material.SetMatrix("_ImageMVP", m);
  EXPECT_EQ(material.GetMatrix("_ImageMVP").m03, 5.0f);
  material.SetFloatArray("_Widths", {1.0f, 2.0f});
  material.SetVectorArray("_Centers", {rt::Vector4(1, 2, 3, 4)});
  EXPECT_EQ(material.GetFloatArray("_Widths"), (std::vector<float>{1.0f, 2.0f}));
  EXPECT_EQ(material.GetVectorArray("_Centers").size(), 1u);
  // The array of one vector is not flattened into four floats.
  EXPECT_TRUE(material.GetFloatArray("_Centers").empty());
}

TEST(MaterialTest, ACopyIsIndependent) {
  rt::Material original(rt::Shader::Find("Standard"), "base");
  original.SetFloat("_Alpha", 1.0f);
  rt::Material copy(original);
  copy.SetFloat("_Alpha", 0.5f);
  copy.SetShader(rt::Shader::Find("Unlit/Color"));
  EXPECT_EQ(original.GetFloat("_Alpha"), 1.0f);
  EXPECT_EQ(copy.name(), "base");
  // The name is carried over by the copy, the instance ID is not.
  EXPECT_NE(copy.GetInstanceID(), original.GetInstanceID());
  EXPECT_EQ(original.shader()->name(), "Standard");
  EXPECT_EQ(copy.shader()->name(), "Unlit/Color");
}

TEST(ShaderTest, TheBuildsShadersAreFoundByName) {
  for (const char* name :
       {"Standard", "Sprites/Default", "UI/Default", "Unlit/Color", "Unlit/Texture",
        "Unlit/Transparent", "Hidden/RuntimeTextureAtlas/DrawTexture", "UI/Button",
        "WendMoor/Default-UI-Gray"}) {
    ASSERT_TRUE(rt::Shader::Find(name)) << name;
    EXPECT_EQ(rt::Shader::Find(name)->name(), name);
  }
  // Has to run before Register, which makes the name known to Find.
  EXPECT_FALSE(rt::Shader::Find("Custom/Registered"));
  EXPECT_FALSE(rt::Shader::Find("standard")) << "names are exact";
  rt::Ref<rt::Shader> custom = rt::Shader::Register("Custom/Registered");
  EXPECT_TRUE(rt::Shader::Find("Custom/Registered") == custom);
  // Registering a known name again gives back the existing shader and makes no second one.
  EXPECT_TRUE(rt::Shader::Register("Custom/Registered") == custom);
}

TEST(MaterialTest, TextureOffsetsSitBesideTheTiling) {
  // Properties work without a shader, so an empty reference is enough here.
  rt::Material material{rt::Ref<rt::Shader>()};
  EXPECT_EQ(material.mainTextureOffset(), rt::Vector2(0.0f, 0.0f));
  material.SetMainTextureOffset({0.25f, 0.5f});
  // The offset is kept in z and w of the "_ST" vector, with the tiling in x and y. A tiling never
  // set counts as 1, 1.
  EXPECT_EQ(material.GetVector("_MainTex_ST"), rt::Vector4(1.0f, 1.0f, 0.25f, 0.5f));
  material.SetVector("_Detail_ST", {2.0f, 3.0f, 0.0f, 0.0f});
  material.SetTextureOffset("_Detail", {0.1f, 0.2f});
  // Only z and w change; the tiling of 2, 3 set just before stays.
  EXPECT_EQ(material.GetVector("_Detail_ST"), rt::Vector4(2.0f, 3.0f, 0.1f, 0.2f));
  EXPECT_EQ(material.GetTextureOffset("_Detail"), rt::Vector2(0.1f, 0.2f));
}

}  // namespace
