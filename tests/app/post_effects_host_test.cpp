// The screen effects in the composed host: scene files name them, the host's gray pass draws a
// main camera's image gray, the scripts reach the whole facade and the line effect's fields,
// and the effects find their textures among the demo's built-in resources.

#include <gtest/gtest.h>

#include <string>

#include "../runtime/lua/lua_test_util.h"
#include "app/composition.h"
#include "engine/logic_context.h"
#include "lua/bindings.h"
#include "runtime/core/camera.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/io/app_paths.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/state.h"
#include "runtime/render/camera_command_buffers.h"
#include "runtime/render/camera_rendering.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"
#include "ui/effect_extension.h"
#include "ui/render_after_post_effect.h"

namespace {

using namespace XEffect::tools;

// Checks two things in turn: that each effect can be found in the type registry and added by its
// scene-file name, and that the gray pass changes what a main camera renders. The second part runs
// the facade, a few seconds of player time and one render, then reads a pixel of the screen.
TEST(PostEffectsHostTest, TheHostAddsTheEffectsByNameAndDrawsGray) {
  rt::Player player;
  Quillory::RegisterHostTypes();
  auto holder = rt::SceneObject::Create("holder");
  for (const char* name :
       {"XEffect.tools.CircleWipe", "XEffect.tools.CircleWipeCircle", "XEffect.tools.DissolveWipe",
        "XEffect.tools.DistortEffect", "XEffect.tools.DreamEffect", "XEffect.tools.GrayEffect",
        "XEffect.tools.LineEffect", "XEffect.tools.BlurEffect", "RenderAfterPostEffect"}) {
    SCOPED_TRACE(name);
    const rt::TypeInfo* type = rt::TypeRegistry::Global().Find(std::string(name));
    // Stops the test at an unknown name, since the next line dereferences the type.
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(rt::ComponentAdders::AddTo(*holder, type->cpp_type()));
  }
  // The holder carries one of each effect, so it is removed before the rendering part sets up its
  // own.
  rt::Object::DestroyImmediate(rt::Ref<rt::Object>(holder));

  rt::Screen::SetSize(4, 4);
  auto camera_object = rt::SceneObject::Create("Main Camera");
  // AddGrayEffect takes no camera argument; the tag marks this object as the main camera.
  camera_object->SetTag(rt::Camera::kMainCameraTag);
  auto camera = camera_object->AddComponent<rt::Camera>();
  // Pure red makes the result easy to judge. Its green and blue are already equal at 0, so the
  // equality below would hold for an untouched image too; it is the red limit of 100 that tells
  // gray from the original 255.
  rt::CameraRendering::SetScenePainter([](const rt::Camera&, rt::RenderTexture& image) {
    for (auto& pixel : image.pixels()) pixel = rt::Color32(255, 0, 0, 255);
  });
  Tessary::EffectExtension::AddGrayEffect();
  // Thirty steps of 0.25 make 7.5 seconds of player time before the single render.
  for (int i = 0; i < 30; ++i) player.Step(0.25f);
  rt::CameraRendering::Render(*camera);
  const rt::Color32 pixel = rt::CameraRendering::Screen()->GetPixel(1, 1);
  EXPECT_EQ(pixel.g, pixel.b);
  EXPECT_LT(pixel.r, 100);
  // The painter is static and would outlive the test, so it is emptied here.
  rt::CameraRendering::SetScenePainter({});
}

// Builds a scene with a main camera, a scene camera and a hero for scripts to act on, new for each
// test. The members are complete before the constructor body runs, which then sets paths and
// language, opens the bindings and hands the hero to Lua. The paths and the language are
// process-wide, so the destructor sets them again.
class PostEffectsScriptsTest : public ::testing::Test {
 protected:
  PostEffectsScriptsTest() {
    saved_paths_ = rt::AppPaths::Current();
    // Replaces the application folder alone, so built-in resources come from the demo while the
    // persistent data folder stays as it was.
    rt::AppPaths::SetCurrent({WENDMOOR_DEMO_APP, saved_paths_.persistent_data_folder});
    // The language picks the wipe's label: with "zh" the test expects the texture
    // "Core/Effect/somelater_zh".
    LogicContext::Instance().SetLanguage("zh");
    rt::Screen::SetSize(8, 8);
    Quillory::RegisterHostTypes();
    Tessary::OpenBindings(L);
    main_object->SetTag(rt::Camera::kMainCameraTag);
    hero->SetTag("Player");
    hero->AddComponent<rt::SkinnedMeshRenderer>();
    test::SetLuaGlobal<rt::Ref<rt::SceneObject>>(L, "hero", hero);
  }
  ~PostEffectsScriptsTest() override {
    LogicContext::Instance().SetLanguage("en");
    rt::AppPaths::SetCurrent(saved_paths_);
  }
  // A failed ASSERT returns from Run, not from the test that called it, so the test goes on to its
  // own checks. The Lua error message is on top of the stack and is printed with the failure.
  void Run(const char* script) {
    ASSERT_EQ(luaL_dostring(L, script), LUA_OK) << lua_tostring(L, -1);
  }
  // Wrapping the expression in tostring gives text for values of any type, such as "nil" or
  // "true". If the expression fails, the error message is returned instead, so it appears in the
  // failed comparison.
  std::string Eval(const std::string& expression) {
    if (luaL_dostring(L, ("return tostring(" + expression + ")").c_str()) != LUA_OK) {
      return lua_tostring(L, -1);
    }
    // Copied before the pop, because Lua may free the string once it leaves the stack.
    std::string value = lua_tostring(L, -1);
    lua_pop(L, 1);
    return value;
  }

  rt::AppPaths saved_paths_;
  // Members are destroyed in reverse order, so the references to scene objects go first, then the
  // Lua state, then the player. Each camera below also needs its object declared before it.
  rt::Player player;
  rt::lua::State L;
  rt::Ref<rt::SceneObject> main_object = rt::SceneObject::Create("Main Camera");
  rt::Ref<rt::Camera> main_camera = main_object->AddComponent<rt::Camera>();
  rt::Ref<rt::SceneObject> scene_object = rt::SceneObject::Create("SceneCamera");
  rt::Ref<rt::Camera> scene_camera = scene_object->AddComponent<rt::Camera>();
  rt::Ref<rt::SceneObject> hero = rt::SceneObject::Create("hero");
};

TEST_F(PostEffectsScriptsTest, ScriptsReachTheFacadeAndTheEffectsFindTheirTextures) {
  // The names line, called and handler are globals on purpose, because later chunks read them. The
  // final SetCurrentPosition replaces the position given when the line effect was added.
  Run(R"(
    local E = Tessary.EffectExtension
    E.AddDistortEffect()
    E.BeginDreamEffect()
    E.AddRenderAfterPostEffect(hero)
    E.AddCircleWipeCircleWithPosition(0.5, Vector3(0, 0, 10), Vector3(1, 0, 10), "#00FF00")
    E.AddDissolveWipe(nil)
    line = E.AddLineEffect(Vector3(1, 2, 3), 2, 3)
    line.radius = 0.5
    line.totalFactor = 0.75
    called = 0
    handler = function() called = called + 1 end
    line.finishedCallback = handler
    line:SetCurrentPosition(Vector3(0, 0, 10))
  )");
  auto distort = scene_object->GetComponent<DistortEffect>();
  auto dream = scene_object->GetComponent<DreamEffect>();
  auto wipe = main_object->GetComponent<CircleWipeCircle>();
  auto line = main_object->GetComponent<LineEffect>();
  ASSERT_TRUE(distort && dream && wipe && line);
  // The calls name no camera: distortion and dream belong on the scene camera, the circle wipe and
  // the line effect on the main one.
  EXPECT_FALSE(main_object->GetComponent<DistortEffect>());

  // The built-in textures of the demo, the two-point wipe's label in the user's language.
  ASSERT_TRUE(distort->noise && dream->MaskTex && dream->DistortTex);
  EXPECT_EQ(distort->noise->name(), "Core/Effect/Distort");
  EXPECT_EQ(dream->DistortTex->name(), "Core/Effect/Distort");
  EXPECT_EQ(dream->MaskTex->name(), "Core/Effect/dream_mask");
  EXPECT_EQ(dream->material()->GetTexture("_MaskTex"), dream->MaskTex);
  auto label = wipe->material()->GetTexture("_Label");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->name(), "Core/Effect/somelater_zh");
  // "#00FF00" has no alpha digits and is read as opaque: 00, FF, 00 become 0, 1, 0, with alpha 1.
  EXPECT_EQ(wipe->material()->GetColor("_Color"), rt::Color(0, 1, 0, 1));
  rt::Ref<rt::Texture> picture(std::make_shared<rt::RenderTexture>(2, 2, 0));
  EXPECT_TRUE(Tessary::EffectExtension::AddDissolveWipe(picture)->MaskTex);

  // The line effect's fields read and write, the callback reads back as the script's function.
  EXPECT_EQ(line->radius, 0.5f);
  EXPECT_EQ(line->totalFactor, 0.75f);
  // The world point (0, 0, 10) lies straight ahead of the main camera, which stands at the origin,
  // so it lands in the middle of the view at (0.5, 0.5).
  EXPECT_EQ(line->curPostion, rt::Vector4(0.5f, 0.5f, 0, 0));
  EXPECT_EQ(Eval("line.finishedCallback == handler"), "true");
  EXPECT_EQ(Eval("line.curPostion.x"), "0.5");
  // Calling the slot from C++ must run the script's handler, raising called from 0 to 1.
  ASSERT_TRUE(line->finishedCallback);
  line->finishedCallback();
  EXPECT_EQ(Eval("called"), "1");

  // Effects whose look is not read back pass the image on; the scene camera's chain of distortion
  // and dream reaches the screen without an error.
  rt::CameraRendering::SetScenePainter([](const rt::Camera&, rt::RenderTexture& image) {
    image.Clear(rt::Color(1, 0, 0, 1));
  });
  player.Step(0.25f);
  {
    // The capture lives in this block, so the count covers the two renders and nothing logged
    // earlier.
    rt::LogCapture log;
    rt::CameraRendering::Render(*scene_camera);
    rt::CameraRendering::Render(*main_camera);
    EXPECT_EQ(log.Count(rt::LogType::Error), 0u);
  }
  EXPECT_EQ(rt::CameraRendering::Screen()->GetPixel(3, 3), rt::Color32(255, 0, 0, 255));
  rt::CameraRendering::SetScenePainter({});

  // The hero is drawn again on the main camera while the dream runs.
  ASSERT_TRUE(hero->GetComponent<Quillory::RenderAfterPostEffect>());
  EXPECT_EQ(rt::CameraCommandBuffers::Count(*main_camera), 1);
  player.Step(0.5f);
  Run("Tessary.EffectExtension.EndDreamEffect()\nline:StopEffect()");
  // Neither effect is expected to vanish at the call; ten steps of 0.25 give them 2.5 seconds.
  // After that the hero's component must be gone too, and the main camera's buffer count back from
  // 1 to 0.
  for (int i = 0; i < 10; ++i) player.Step(0.25f);
  EXPECT_FALSE(scene_object->GetComponent<DreamEffect>());
  EXPECT_FALSE(main_object->GetComponent<LineEffect>());
  EXPECT_FALSE(hero->GetComponent<Quillory::RenderAfterPostEffect>());
  EXPECT_EQ(rt::CameraCommandBuffers::Count(*main_camera), 0);
}

}  // namespace
