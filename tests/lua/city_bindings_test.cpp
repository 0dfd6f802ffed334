#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../runtime/lua/lua_test_util.h"
#include "lua/bindings.h"
#include "runtime/core/camera.h"
#include "runtime/core/layer_mask.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/core/touch_input.h"
#include "runtime/core/transform.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/state.h"
#include "runtime/physics/box_collider.h"
#include "runtime/tween/tweens.h"
#include "scene/camera_move_logic_manager.h"
#include "scene/input_manager.h"
#include "scene/pick_object.h"

namespace {

using rt::TouchPhase;

// Scripts drive the gesture recogniser through the real binding over a top-down camera, a
// ground plane and a house at the screen centre.
class CityBindingsTest : public testing::Test {
 protected:
  void SetUp() override {
    if (rt::LayerMask::NameToLayer("ground") < 0) rt::LayerMask::SetLayerName(8, "ground");
    rt::Screen::SetSize(800, 600);
    auto eye = rt::SceneObject::Create("camera");
    eye->SetTag(rt::Camera::kMainCameraTag);
    eye->AddComponent<rt::Camera>()->SetOrthographic(true);
    eye->transform()->SetPosition({0.0f, 20.0f, 0.0f});
    eye->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto ground = rt::SceneObject::Create("ground");
    ground->SetLayer(8);
    ground->AddComponent<rt::BoxCollider>()->SetSize({100.0f, 1.0f, 100.0f});
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    house->AddComponent<rt::BoxCollider>()->SetSize({2.0f, 2.0f, 2.0f});
    house->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    Tessary::OpenBindings(L);
    test::SetLuaGlobal<rt::Ref<PickObject>>(L, "pick", house->AddComponent<PickObject>());
  }
  void TearDown() override {
    CameraMoveLogicManager::Instance().Destroy();
    InputManager::Instance().Destroy();
    InputManager::_tolerance = {};
  }

  void Finger(rt::Vector2 at, TouchPhase phase) {
    rt::TouchInput::SetMousePosition({at.x, at.y, 0.0f});
    rt::TouchInput::SetMouseButton(phase != TouchPhase::Ended, phase == TouchPhase::Began);
    rt::TouchInput::SetTouches({rt::Touch{0, at, {}, phase}});
    player.Step(0.05f);
    ASSERT_EQ(Run("InputManager.Instance:Update()"), "");
  }
  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }

  rt::Player player;
  rt::lua::State L;
  rt::Ref<rt::SceneObject> house = rt::SceneObject::Create("house");
};

TEST_F(CityBindingsTest, ScriptsHearTheGesturesWithThePickedObject) {
  ASSERT_EQ(Run(R"(
    log = {}
    local m = InputManager.Instance
    m:Awake()
    m:AddUpDownListener(function(s) log[#log + 1] = "down" held = s end,
                        function(s) log[#log + 1] = "up" end)
    m:AddClickListener(function(s)
      local collider = s.hit.collider
      local name = collider and collider.gameObject.name or "nil"
      log[#log + 1] = "click:" .. name .. ":" .. s:GetHitCount()
    end)
    m:AddShakeListener(function() log[#log + 1] = "shake" end)
    m:AddLongPressListener(nil, nil)
  )"), "");
  Finger({400.0f, 300.0f}, TouchPhase::Began);
  Finger({400.0f, 300.0f}, TouchPhase::Ended);
  EXPECT_EQ(Eval("table.concat(log, ' ')"), "down click:house:2 up");
  EXPECT_EQ(Eval("held:IsHitGround()"), "false");
  EXPECT_EQ(Eval("held:GetHitInfo(0).collider.gameObject.name"), "ground");
  EXPECT_NE(Eval("held:GetHitInfo(2)").find("index beyond GetHitCount()"), std::string::npos);
  EXPECT_EQ(Eval("InputManager.Instance.state == InputManager.InputState.none"), "true");
  EXPECT_EQ(Eval("InputManager.Instance:IsUIHandled()"), "false");

  ASSERT_EQ(Run("InputManager.Instance.state = InputManager.InputState.pressup"), "");
  EXPECT_EQ(InputManager::Instance().state, InputManager::InputState::pressup);
  EXPECT_NE(Run("InputManager.Instance.state = 9").find("no such state"), std::string::npos);

  ASSERT_EQ(Run(R"(
    pick.intData = 3
    pick.strData = "farm"
    local sample = CustomInput()
    sample.mousePosition = Vector2(1, 2)
    InputManager.Instance:Click(sample)
    InputManager.Instance:Destroy()
  )"), "");
  EXPECT_EQ(house->GetComponent<PickObject>()->strData, "farm");
  EXPECT_EQ(house->GetComponent<PickObject>()->intData, 3);
  EXPECT_EQ(Eval("table.concat(log, ' ')"), "down click:house:2 up click:nil:0")
      << "a click handed in by the scripts reaches the listener as it is";
  EXPECT_EQ(Eval("InputManager.Instance.state == InputManager.InputState.none"), "true")
      << "a fresh recogniser after Destroy";
}

TEST_F(CityBindingsTest, ScriptsSteerTheCameraRig) {
  rt::Tweens::Attach(player);
  ASSERT_EQ(Run(R"(
    sizes = {}
    local rig = CameraMoveLogicManager.Instance
    rig:InitializeMoveCameraVariable(rig.camera, Vector3(10, 0, 10), Vector3(-500, 0, -500),
                                     Vector3(500, 0, 500))
    rig:SetCameraMinMaxSize(2, 6)
    rig:SetCameraSizeChangeCallback(function(size) sizes[#sizes + 1] = size end)
    rig:ZoomCamera(-10)
    path = Tessary.LuaType.Vector3List()
    path:AddItem(0, 0, 0)
    path:AddItem(5, 0, 5)
    done = false
    rig:MoveCameraAlongPath(path, 0.5, function() done = true end)
  )"), "");
  EXPECT_EQ(Eval("#sizes .. ':' .. sizes[1]"), "1:2.0");
  EXPECT_EQ(Eval("path:GetItem(0).y"), "40.0") << "the scripts' list holds camera positions";
  EXPECT_EQ(Eval("CameraMoveLogicManager.Instance.SceneCamera == CameraMoveLogicManager.Instance.camera"),
            "true");
  for (int i = 0; i < 6; ++i) player.Step(0.1f);
  EXPECT_EQ(Eval("done"), "true");
  EXPECT_EQ(Eval("CameraMoveLogicManager.Instance.camera.transform.position.x"), "45.0");
}

}  // namespace
