/*
 * Checks canvases, cameras, coordinate conversions and faders as scripts see them. The fixture
 * fixes the screen size and the camera position first, so the expected coordinates can be worked
 * out by hand. Scripts then add a canvas or a fader to the global `go` and read the results back
 * as text. Completion callbacks need a player step before they are checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "lua/bindings.h"
#include "lua_host_test_util.h"
#include "runtime/core/camera.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/state.h"
#include "runtime/types/component_adders.h"
#include "ui/base_fader.h"

namespace {

// Scripts reach cameras, canvases and the space conversions through the real binding: a main
// camera at (0, 0, -10) and a 1280 x 720 screen.
class UiRuntimeBindingsTest : public testing::Test {
 protected:
  void SetUp() override {
    rt::Screen::SetSize(1280, 720);
    // The fader must be registered before a script runs, since AddComponent is given only its Lua
    // type.
    Tessary::OpenBindings(L);
    // The host registers its behaviours at start; this test only needs the fader.
    rt::ComponentAdders::Register<Quillory::BaseFader>();
    auto cameraObject = rt::SceneObject::Create("Main Camera");
    // Camera.main is found through this tag, and the tests below rely on it.
    cameraObject->SetTag(rt::Camera::kMainCameraTag);
    cameraObject->transform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<rt::Camera>();
    test::SetLuaGlobal<rt::Ref<rt::SceneObject>>(L, "go", rt::SceneObject::Create("Canvas"));
  }
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }

  rt::Player player;
  rt::lua::State L;
};

TEST_F(UiRuntimeBindingsTest, CanvasAndConversionsFromScripts) {
  // The script adds only the Canvas; the RectTransform it fetches at the end has come with it.
  ASSERT_EQ(Run("canvas = go:AddComponent(typeof(Canvas))\n"
                "canvas.renderMode = Canvas.RenderMode.ScreenSpaceCamera\n"
                "canvas.worldCamera = Camera.main\n"
                "canvas.planeDistance = 1\n"
                "canvas.sortingLayerName = 'UI_EFFECT'\n"
                "rect = go:GetComponent(typeof(RectTransform))"),
            "");
  EXPECT_EQ(Eval("canvas.sortingLayerName"), "UI_EFFECT");
  // The canvas rectangle follows the 1280 x 720 screen. It is a float here, while Screen.width
  // below is an integer and prints without ".0".
  EXPECT_EQ(Eval("rect.rect.width"), "1280.0");
  // UI space has its origin in the middle of the canvas, so the screen corner (0, 0) becomes (0 -
  // 640, 0 - 360).
  EXPECT_EQ(Eval("Quillory.GameUtil.ScreenToUISpace(rect, Vector2(0, 0), nil)"),
            rt::Vector2(-640, -360).ToString());
  EXPECT_EQ(Eval("Quillory.GameUtil.IsUIRectContainsScreenPoint(rect, Vector2(10, 10))"),
            "true");
  // The point lies on the camera's axis, so it lands on the centre of the canvas whatever its
  // distance.
  EXPECT_EQ(Eval("Quillory.GameUtil.WorldToUISpace(rect, Vector3(0, 0, 5))"),
            rt::Vector3(0, 0, 0).ToString());
  // The angle is random, so only the number of results is checked, not their values.
  EXPECT_EQ(Eval("select('#', Quillory.GameUtil.RotateVectorWithRandomAngle("
                 "Vector3(0, 0, 5), Vector3(0, 0, 5), 2.5, rect, Vector2(0, 0)))"),
            "3");
  // The same call with 0 in place of 2.5 gives nil.
  EXPECT_EQ(Eval("Quillory.GameUtil.RotateVectorWithRandomAngle("
                 "Vector3(0, 0, 5), Vector3(0, 0, 5), 0, rect, Vector2(0, 0))"),
            "nil");
  EXPECT_EQ(Eval("Screen.width"), "1280");
  // The axis meets the middle of the screen, (640, 360), and z is the distance from the camera: 0
  // - (-10) = 10.
  EXPECT_EQ(Eval("Camera.main:WorldToScreenPoint(Vector3(0, 0, 0))"),
            rt::Vector3(640, 360, 10).ToString());
}

TEST_F(UiRuntimeBindingsTest, FadersBlockerAndScreenHelpersFromScripts) {
  // The script does not add a CanvasGroup itself; it is there once the fader has been added, and
  // it takes on the start alpha. The BlockAll calls check that nil and empty arguments are
  // accepted without an error.
  ASSERT_EQ(Run("fader = go:AddComponent(typeof(Quillory.BaseFader))\n"
                "fader:SetStartAlpha(0.25)\n"
                "group = go:GetComponent(typeof(CanvasGroup))\n"
                "Quillory.GameUtil.BlockAll(-1, nil, nil)\n"
                "Quillory.GameUtil.BlockAll(0, '', 'trace')\n"
                "area = Quillory.GameUtil.GetSafeArea()"),
            "");
  EXPECT_EQ(Eval("group.alpha"), "0.25");
  EXPECT_EQ(Eval("fader.StartAlpha"), "0.25");
  EXPECT_EQ(Eval("area.width"), "1280.0");
  EXPECT_EQ(Eval("Quillory.GameUtil.FindGOByTag('MainCamera').name"), "Main Camera");
  // Even a fade of length 0 is given one step before its callback is checked; the callback
  // receives 0.0.
  EXPECT_EQ(Run("fader:FadeIn(0, function(v) done = v end)"), "");
  player.Step(0.02f);
  EXPECT_EQ(Eval("done"), "0.0");
}

}  // namespace
