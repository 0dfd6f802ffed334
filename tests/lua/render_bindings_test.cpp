/*
 * Runs Lua scripts against the rendering side of the bindings: atlas packing, sprite renderers,
 * pooled render textures, skeleton materials, animators and sprite collections. The fixture opens
 * the bindings, registers the extra component types and publishes a scene object as go and a 20 x
 * 10 texture as tex. Tests change these objects from script, then check them through Lua
 * expressions or directly on the C++ objects. The pool of free render textures is reached through
 * static calls, so teardown empties it between tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lua/bindings.h"
#include "lua_host_test_util.h"
#include "runtime/anim/animator.h"
#include "runtime/assets/shader.h"
#include "runtime/assets/texture2d.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/state.h"
#include "runtime/render/render_texture.h"
#include "runtime/skeleton/skeleton_graphic.h"
#include "runtime/tween/tweens.h"
#include "runtime/types/component_adders.h"
#include "ui/pool_object.h"
#include "ui/sprite_collection.h"
#include "ui/sprite_renderer_auto_size.h"

namespace {

// Scripts reach the atlas, sprite helpers, render-state helpers and materials through the real
// binding.
class RenderBindingsTest : public testing::Test {
 protected:
  void SetUp() override {
    rt::Tweens::Attach(player);
    Tessary::OpenBindings(L);
    // Registration lets scripts add these types by typeof; the tests below add all three to go.
    rt::ComponentAdders::Register<SpriteCollection>();
    rt::ComponentAdders::Register<SpriteRendererAutoSize>();
    rt::ComponentAdders::Register<SG::PoolObject>();
    test::SetLuaGlobal<rt::Ref<rt::SceneObject>>(L, "go", rt::SceneObject::Create("go"));
    test::SetLuaGlobal<rt::Ref<rt::Texture2D>>(L, "tex", rt::Ref<rt::Texture2D>(texture));
  }
  void TearDown() override {
    EXPECT_EQ(lua_gettop(L), 0);
    // The free list outlives the fixture. Without this release, a texture recycled by one test
    // would be counted by another that expects exactly one.
    rt::RenderTexture::ReleaseFreeTemporaries();
  }

  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }

  rt::Player player;
  rt::lua::State L;
  std::shared_ptr<rt::Texture2D> texture = std::make_shared<rt::Texture2D>(20, 10, "tex");
};

TEST_F(RenderBindingsTest, ScriptsPackTexturesAndChangeComponents) {
  ASSERT_EQ(Run("raw = go:AddComponent(typeof(RawImage))\n"
                "DynamicAtlasUtil.PackTexture(raw, tex, 'scripts', 128)"),
            "");
  // The image now shows the 128-wide atlas page instead of the 20-wide source texture.
  EXPECT_EQ(Eval("raw.texture.width"), "128");
  EXPECT_EQ(Eval("go:GetComponent(typeof(RawImageAgent)) ~= nil"), "true");
  EXPECT_EQ(Eval("DynamicAtlasUtil.RestoreComponent(raw) ~= nil"), "true");
  // A transform cannot take a texture, so the call must raise. Run returns the error text, and the
  // search allows for the extra text around the message.
  EXPECT_NE(Run("DynamicAtlasUtil.PackTexture(go.transform, tex, 'scripts', 128)")
                .find("PackTexture => Unsupported Component Type:Transform"),
            std::string::npos);
}

TEST_F(RenderBindingsTest, ScriptsUseMaterialsRenderersAndTheRenderStateHelpers) {
  // The renderer starts with the outside value so that reading 1 afterwards proves the helper on
  // the parent object changed it to the inside value.
  ASSERT_EQ(Run("sprite = go:AddComponent(typeof(SpriteRenderer))\n"
                "sprite.sortingOrder = 3\n"
                "sprite.maskInteraction = SpriteMaskInteraction.VisibleOutsideMask\n"
                "Quillory.GameUtil.SetAllChildrenSpriteMaskInteraction(go, "
                "SpriteMaskInteraction.VisibleInsideMask)\n"
                "rtex = Quillory.GameUtil.CreateUIRenderTexture(64, 32)\n"
                "Quillory.GameUtil.RecycleUIRenderTexture(rtex)"),
            "");
  EXPECT_EQ(Eval("sprite.sortingOrder"), "3");
  EXPECT_EQ(Eval("sprite.maskInteraction"), "1");
  EXPECT_EQ(Eval("rtex.depth"), "24");
  // Recycling puts the texture on the free list instead of destroying it, which is why its depth
  // could still be read just above.
  EXPECT_EQ(rt::RenderTexture::TemporariesFree(), 1);
  EXPECT_EQ(Eval("sprite.material"), "nil") << "no material to copy";
}

TEST_F(RenderBindingsTest, ScriptsSwapASkeletonGraphicsShaderAndResetAnAnimatorsCulling) {
  // The object is looked up by name, which gives C++ the same one that scripts know as go, so both
  // components are visible to the helpers.
  rt::Ref<rt::SceneObject> go = rt::SceneObject::Find("go");
  auto graphic = go->AddComponent<rt::SkeletonGraphic>();
  auto animator = go->AddComponent<rt::Animator>();
  ASSERT_EQ(Run("Quillory.GameUtil.UpdateMaterialShader(go, 'UI/Button')\n"
                "Quillory.GameUtil.ResetCullMode(go)"),
            "");
  EXPECT_EQ(graphic->material()->shader()->name(), "UI/Button");
  EXPECT_EQ(animator->cullingMode(), rt::AnimatorCullingMode::CullUpdateTransforms);
}

TEST_F(RenderBindingsTest, ScriptsFillSpriteCollectionsAndSizeSprites) {
  auto sprite = rt::Sprite::Create(rt::Ref<rt::Texture2D>(texture), rt::Rect(0, 0, 20, 10),
                                   {0.5f, 0.5f}, 100.0f, "coin");
  // Scripts have no sprite of their own here, so the C++ sprite is published before the script
  // adds it to a list.
  test::SetLuaGlobal<rt::Ref<rt::Sprite>>(L, "coin", sprite);
  ASSERT_EQ(Run("c = go:AddComponent(typeof(SpriteCollection))\n"
                "list = Tessary.LuaType.UObjectList()\n"
                "list:AddItem(coin)\n"
                "c.sprites = list\n"
                "c.collectionName = 'coins'\n"
                "go:AddComponent(typeof(SpriteRenderer))\n"
                "fit = go:AddComponent(typeof(SpriteRendererAutoSize))\n"
                "fit.ExpectSize = Vector2(40, 5)\n"
                "fit:SetSprite(coin)\n"
                "pool = go:AddComponent(typeof(SG.PoolObject))"),
            "");
  // Sprites are found by zero-based index or by name. With one sprite in the list, index 1 is past
  // the end and gives nil rather than an error.
  EXPECT_EQ(Eval("c:GetSprite(0).name"), "coin");
  EXPECT_EQ(Eval("c:GetSprite('coin') ~= nil"), "true");
  EXPECT_EQ(Eval("c:GetSprite(1)"), "nil");
  EXPECT_EQ(Eval("c.sprites:GetItemCount()"), "1");
  // The expected size is measured in the sprite's pixels: 40 / 20 gives 2.0, whereas the height
  // would give 5 / 10 = 0.5.
  EXPECT_EQ(Eval("go.transform.localScale.x"), "2.0");
}

}  // namespace
