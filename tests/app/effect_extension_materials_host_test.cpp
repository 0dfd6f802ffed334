// The character materials, mesh fades, particle mover, cut-scene and curve asset in the composed
// host: scene files and packages name them, and the scripts reach them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../runtime/lua/lua_test_util.h"
#include "app/composition.h"
#include "lua/bindings.h"
#include "runtime/assets/asset_reader.h"
#include "runtime/assets/material.h"
#include "runtime/assets/shader.h"
#include "runtime/core/camera.h"
#include "runtime/core/layer_mask.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/state.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"
#include "ui/cartoon_ctrl.h"
#include "ui/curve_asset.h"
#include "ui/fbx_transparency.h"
#include "ui/particle_move.h"

namespace {

using test::EvalLua;
using test::RunLua;

// The host types are registered before the bindings open, and both happen in the constructor body,
// when the player and the script state already exist. Members are destroyed in reverse order, so
// the script state goes before the player. The fixture is built anew for each test, so Lua globals
// set in one test are not there in the next.
class EffectMaterialsHostTest : public ::testing::Test {
 protected:
  EffectMaterialsHostTest() {
    Quillory::RegisterHostTypes();
    Tessary::OpenBindings(L);
  }
  void SetGlobal(const char* name, const rt::Ref<rt::SceneObject>& object) {
    test::SetLuaGlobal<rt::Ref<rt::SceneObject>>(L, name, object);
  }

  rt::Player player;
  rt::lua::State L;
};

TEST_F(EffectMaterialsHostTest, ScenesNameTheBehavioursAndTheProjectNamesLayerRt) {
  auto object = rt::SceneObject::Create("host");
  for (const char* name : {"ParticleMove", "Quillory.CartoonCtrl"}) {
    SCOPED_TRACE(name);
    const rt::TypeInfo* type = rt::TypeRegistry::Global().Find(std::string(name));
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(rt::ComponentAdders::AddTo(*object, type->cpp_type()));
  }
  EXPECT_EQ(rt::LayerMask::NameToLayer("RT"), 8);
}

TEST_F(EffectMaterialsHostTest, AScriptSwapsACharactersShadersAndPutsThemBack) {
  rt::Shader::Register("WendMoor/Outline");
  auto hero = rt::SceneObject::Create("hero");
  auto skin = hero->AddComponent<rt::SkinnedMeshRenderer>();
  skin->SetSharedMaterials(
      {rt::Ref<rt::Material>(std::make_shared<rt::Material>(rt::Shader::Register("Standard"))),
       rt::Ref<rt::Material>(std::make_shared<rt::Material>(rt::Shader::Register("Toon")))});
  SetGlobal("hero", hero);
  // The script assigns globals, not locals, because later EvalLua calls read them. The first call
  // gives the old shader names and the materials; passing those names back with -1 restores the
  // shaders. The name in shader is read between the two calls, when slot 1 still has the outline;
  // afterwards it would read Toon. No/Such was not registered, so the last call has nothing to
  // swap to and returns nil twice.
  ASSERT_EQ(RunLua(L,
                   "local E = Tessary.EffectExtension\n"
                   "names, mats = E.SetMaterialShaderForCharacter(hero, 'WendMoor/Outline', 3000)\n"
                   "E.SetShaderParams(mats, '_OutlineColor', Color(0, 1, 0, 1))\n"
                   "E.SetShaderParams(mats:GetItem(0), '_Outline', 0.25)\n"
                   "shader = mats:GetItem(1).shader.name\n"
                   "E.SetMaterialShaderForCharacter(hero, names, -1)\n"
                   "none, nomats = E.SetMaterialShaderForCharacter(hero, 'No/Such', 3000)"),
            "");
  EXPECT_EQ(EvalLua(L, "names:GetItemCount() .. names:GetItem(0) .. names:GetItem(1)"),
            "2StandardToon");
  EXPECT_EQ(EvalLua(L, "shader"), "WendMoor/Outline");
  EXPECT_EQ(EvalLua(L, "none == nil and nomats == nil"), "true");
  const auto materials = skin->sharedMaterials();
  EXPECT_EQ(materials[0]->shader()->name(), "Standard");
  EXPECT_EQ(materials[1]->shader()->name(), "Toon");
  // The colour was set through the whole list and so reached slot 1, while the float went to item
  // 0 alone. Both values are still there after the shaders were put back.
  EXPECT_EQ(materials[1]->GetColor("_OutlineColor"), rt::Color(0, 1, 0, 1));
  EXPECT_EQ(materials[0]->GetFloat("_Outline"), 0.25f);

  ASSERT_EQ(RunLua(L, "Tessary.EffectExtension.FbxFadeOut(hero, 0.25, function() faded = true end)"),
            "");
  EXPECT_TRUE(hero->GetComponent<Quillory::FbxTransparency>());
  // Three steps of 0.125 s make 0.375 s, which is past the 0.25 s fade, so the callback has run
  // and the object is inactive.
  for (int i = 0; i < 3; ++i) player.Step(0.125f);
  EXPECT_EQ(EvalLua(L, "faded"), "true");
  EXPECT_FALSE(hero->activeSelf());
}

TEST_F(EffectMaterialsHostTest, ScriptsSetTheParticleMoverAndPlayTheCutScene) {
  auto snow = rt::SceneObject::Create("snow");
  snow->AddComponent<rt::ParticleSystem>();
  auto mover = snow->AddComponent<ParticleMove>();
  auto cam = rt::SceneObject::Create("cam")->AddComponent<rt::Camera>();
  SetGlobal("snow", snow);
  test::SetLuaGlobal<rt::Ref<rt::Camera>>(L, "cam", cam);
  ASSERT_EQ(RunLua(L,
                   "m = snow:GetComponent(typeof(ParticleMove))\n"
                   "m.cam = cam\n"
                   "m.viewRect = Rect(0.2, 0.1, 0.6, 0.8)\n"
                   "m.boarder = Vector2(1, 2)"),
            "");
  EXPECT_EQ(mover->cam, cam);
  EXPECT_EQ(mover->viewRect, rt::Rect(0.2f, 0.1f, 0.6f, 0.8f));
  EXPECT_EQ(mover->boarder, rt::Vector2(1, 2));
  // xMax is derived as 0.2 + 0.6. The rectangle holds floats and Lua compares doubles, so an exact
  // test against 0.8 could fail.
  EXPECT_EQ(EvalLua(L, "math.abs(m.viewRect.xMax - 0.8) < 1e-6"), "true");

  auto cartoon = rt::SceneObject::Create("cartoon")->AddComponent<Quillory::CartoonCtrl>();
  SetGlobal("cartoon", cartoon->gameObject());
  EXPECT_EQ(RunLua(L, "cartoon:GetComponent(typeof(Quillory.CartoonCtrl)):Play(nil)"), "")
      << "without a skeleton it plays nothing";
  EXPECT_EQ(cartoon->_idx, 0);
}

TEST_F(EffectMaterialsHostTest, ACurveAssetIsReadFromAPackageDataMember) {
  rt::PackageArchive::Entry entry;
  entry.path = "Assets/WendMoor/Curves/ease.asset";
  entry.type = rt::AssetType::DataAsset;
  // Flat tangents at (0, 0) and (2, 4) give an S-shaped curve: halfway, at time 1, it is at 2, and
  // at time 3, past the last key, it stays at 4.
  entry.bytes = R"({"type": "CurveAsset", "fields": {"curve": {"keys": [
      {"time": 0, "value": 0, "outTangent": 0}, {"time": 2, "value": 4, "inTangent": 0}]}}})";
  const auto read = rt::ReadPackageAsset(entry, nullptr);
  ASSERT_TRUE(read) << read.error();
  auto* asset = dynamic_cast<CurveAsset*>(read.value().main.get());
  ASSERT_NE(asset, nullptr);
  // The name is the file name without folder or extension.
  EXPECT_EQ(asset->name(), "ease");
  EXPECT_EQ(asset->curve.length(), 2);
  EXPECT_FLOAT_EQ(asset->curve.Evaluate(1.0f), 2.0f);
  EXPECT_FLOAT_EQ(asset->curve.Evaluate(3.0f), 4.0f);

  struct Case {
    const char* json;
    const char* error;
  };
  // Each case breaks one thing: an unknown type, a registered type that is not built this way, no
  // type at all, a number where the key list belongs, and valid JSON whose root is an array.
  for (const Case& c : {Case{R"({"type": "NoSuchAsset"})", "no type 'NoSuchAsset'"},
                        Case{R"({"type": "ParticleMove"})", "no engine type with a factory"},
                        Case{R"({"fields": {}})", "\"type\""},
                        Case{R"({"type": "CurveAsset", "fields": {"curve": {"keys": 3}}})",
                             "keys"},
                        Case{"[1]", "not a JSON object"}}) {
    SCOPED_TRACE(c.json);
    // The entry keeps its path and asset type, so the bytes alone cause the failure.
    entry.bytes = c.json;
    const auto bad = rt::ReadPackageAsset(entry, nullptr);
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().find(c.error), std::string::npos) << bad.error();
  }
}

}  // namespace
