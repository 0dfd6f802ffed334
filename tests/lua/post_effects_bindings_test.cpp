/*
 * Calls the effect facade from Lua and checks in C++ which effect components the tagged main
 * camera gained or lost.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lua/bindings.h"
#include "lua_host_test_util.h"
#include "runtime/assets/shader.h"
#include "runtime/core/camera.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/state.h"
#include "runtime/render/render_texture.h"
#include "ui/effect_extension.h"

namespace {

// Scripts put effects on the main camera through the facade and drive a dissolve.
TEST(PostEffectsBindingsTest, ScriptsAddWipesAndDissolves) {
  rt::Player player;
  rt::lua::State L;
  Tessary::OpenBindings(L);
  // Both wipe shaders are registered by name before a script asks for the effects that carry those
  // names.
  rt::Shader::Register(XEffect::tools::CircleWipe::ShaderName);
  rt::Shader::Register(XEffect::tools::DissolveWipe::ShaderName);
  auto camera_object = rt::SceneObject::Create("Main Camera");
  camera_object->SetTag(rt::Camera::kMainCameraTag);
  camera_object->AddComponent<rt::Camera>();
  ASSERT_EQ(test::RunLua(L, "Tessary.EffectExtension.AddCircleWipe(0.5)\n"
                            "Tessary.EffectExtension.AddBlurEffect()\n"
                            "w = Tessary.EffectExtension.AddDissolveWipe(nil)"),
            "");
  // A nil picture is no script error: the call returns nil, and the later call with a real texture
  // returns an object.
  EXPECT_EQ(test::EvalLua(L, "w == nil"), "true");
  EXPECT_TRUE(camera_object->GetComponent<XEffect::tools::CircleWipe>());
  EXPECT_TRUE(camera_object->GetComponent<XEffect::tools::BlurEffect>());
  // The render texture is held and pushed as a plain texture reference, so the script passes the
  // base type to the facade.
  rt::Ref<rt::Texture> picture(std::make_shared<rt::RenderTexture>(4, 4, 0));
  test::SetLuaGlobal<rt::Ref<rt::Texture>>(L, "t", picture);
  ASSERT_EQ(test::RunLua(L, "w = Tessary.EffectExtension.AddDissolveWipe(t)"), "");
  EXPECT_EQ(test::EvalLua(L, "w ~= nil"), "true");
  ASSERT_EQ(test::RunLua(L, "Tessary.EffectExtension.RemoveDissolveWipe()"), "");
  // A frame runs before the check, so a removal that takes effect at the end of the frame also
  // passes.
  player.Step(0.25f);
  EXPECT_FALSE(camera_object->GetComponent<XEffect::tools::DissolveWipe>());
  EXPECT_EQ(test::EvalLua(L, "Tessary.EffectExtension.GetSceneCamera() ~= nil"), "true");
}

}  // namespace
