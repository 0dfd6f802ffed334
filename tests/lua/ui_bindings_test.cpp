/*
 * Checks the scene-object, component and vector helpers that scripts use, against a small
 * hierarchy built in C++. The scripts work on the global `go`, and results come back as text, so
 * vectors are compared through their printed form. Much of it concerns absent and destroyed
 * objects: some helpers ignore them while others raise a Lua error, and the tests fix which does
 * which. Static fields changed from Lua are shared with the C++ side and have to be put back by
 * hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/consts.h"
#include "lua/bindings.h"
#include "lua_host_test_util.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/state.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_components.h"
#include "ui/component_extensions.h"

namespace {

// Scripts drive the scene helpers through the real binding: a scene object "go" with the
// children "Panel/closeBTN" (an image and a button) and an inactive "Hidden".
class UiBindingsTest : public testing::Test {
 protected:
  void SetUp() override {
    Tessary::OpenBindings(L);
    panel->transform()->SetParent(go->transform());
    close->transform()->SetParent(panel->transform());
    hidden->transform()->SetParent(go->transform());
    hidden->SetActive(false);
    close->AddComponent<rt::Image>();
    close->AddComponent<rt::Button>();
    test::SetLuaGlobal<rt::Ref<rt::SceneObject>>(L, "go", go);
  }
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }

  rt::Player player;
  rt::lua::State L;
  // Members are initialised in declaration order, so the player already exists when these objects
  // are created, and they are released before it is destroyed.
  rt::Ref<rt::SceneObject> go = rt::SceneObject::Create("go");
  rt::Ref<rt::SceneObject> panel = rt::SceneObject::Create("Panel");
  rt::Ref<rt::SceneObject> close = rt::SceneObject::Create("closeBTN");
  rt::Ref<rt::SceneObject> hidden = rt::SceneObject::Create("Hidden");
};

TEST_F(UiBindingsTest, AccessorsAndSettersOnSceneObjectsAndComponents) {
  // The single-axis setters keep the other axes, so (1, 2, 3) becomes (1, 5, 3). Angles wrap
  // around: 350 + 20 reads back as 10.
  ASSERT_EQ(Run("go:SetLocalPosition(1, 2, 3)\n"
                "go:SetLocalPositionY(5)\n"
                "Quillory.GameUtil.SetLocalEulerAnglesZ(go, 350)\n"
                "Quillory.GameUtil.SetLocalEulerAnglesZ_Add(go, 20)\n"
                "image = go:FindDeep('closeBTN', false):GetComponent(typeof(Image))\n"
                "image:SetLocalScale(Vector2(2, 3))\n"
                "image:SetLocalPosition(4, 5)\n"
                "Quillory.GameUtil.SetLocalEulerAnglesZ_Add(image, 90)"),
            "");
  EXPECT_EQ(Eval("go:GetLocalPosition()"), rt::Vector3(1, 5, 3).ToString());
  // Adding 0.5 and flooring rounds the angle, which may differ slightly after its trip through a
  // rotation.
  EXPECT_EQ(Eval("math.floor(go:GetComponent('Transform').localEulerAngles.z + 0.5)"), "10");
  // A Vector2 scale leaves z at 1.
  EXPECT_EQ(Eval("image:GetLocalScale()"), rt::Vector3(2, 3, 1).ToString());
  EXPECT_EQ(Eval("image:GetLocalPositionX()"), "4.0");
  EXPECT_EQ(Eval("math.floor(image:GetLocalEulerAngleZ() + 0.5)"), "90");
  EXPECT_EQ(Run("Quillory.GameUtil.SetLocalPosition(nil, 1, 2, 3)"), "") << "no object: nothing";
}

TEST_F(UiBindingsTest, SearchesPathsAndTheirErrors) {
  // The second argument says whether inactive objects are searched too.
  EXPECT_EQ(Eval("go:FindDeep('Hidden', false)"), "nil");
  EXPECT_EQ(Eval("go:FindDeep('Hidden', true).name"), "Hidden");
  EXPECT_EQ(Eval("go:FindDeepNoCaseContain('btn', false).name"), "closeBTN");
  EXPECT_EQ(Eval("go:GetChild('Panel/closeBTN'):GetHierachyPath()"), "go/Panel/closeBTN");
  EXPECT_EQ(Eval("go:FindInDeep('closeBTN'):GetHierachyPathIn(go)"), "Panel/closeBTN");
  EXPECT_EQ(Eval("go:FindComponentInChildren('Panel/closeBTN', 'Image') ~= nil"), "true");
  // Counts direct children only, active or not: Panel and Hidden, but not the button below Panel.
  EXPECT_EQ(Eval("go.transform:GetAllChild():GetItemCount()"), "2");
  // Two levels up from the button: first Panel, then go.
  EXPECT_EQ(Eval("TransformExtension.FindComponentInParentRecursion("
                 "go:FindInDeep('closeBTN'), 2) == go.transform"),
            "true");
  // The arguments are the wrong way round on purpose: go is the parent of Panel, not its child, so
  // the call raises an error.
  EXPECT_NE(Run("go.transform:GetHierachyPathIn(go:GetChild('Panel'))")
                .find("It's Not A Child Of The Parent You Pass In!!!"),
            std::string::npos);

  // Destroy is deferred, so the object stays in the hierarchy for now, unlike with
  // DestroyImmediate below.
  rt::Object::Destroy(hidden);
  EXPECT_EQ(Eval("go.transform:GetAllChild():GetItem(1).name"), "Hidden")
      << "found until the end of the frame";
  // Keeps a Lua reference to an object that is about to go. Afterwards the accessor method raises
  // an error for it, while the GameUtil setter does nothing.
  ASSERT_EQ(Run("stale = go:GetChild('Panel')"), "");
  rt::Object::DestroyImmediate(panel);
  EXPECT_EQ(Eval("go:GetChild('Panel')"), "nil");
  EXPECT_NE(Run("stale:GetLocalPosition()").find("destroyed"), std::string::npos);
  EXPECT_EQ(Run("Quillory.GameUtil.SetLocalPositionX(stale, 1)"), "") << "tolerated";
}

TEST_F(UiBindingsTest, ComponentsTypesAndButtons) {
  // A second handler is added to the first, not put in its place, so one press makes two clicks.
  // The handler receives the button's scene object, whose name is noted.
  ASSERT_EQ(Run("clicks = 0\n"
                "local button = go:GetChild('Panel/closeBTN')\n"
                "button:OnButtonClick(function(o) clicks = clicks + 1; clicked = o.name end)\n"
                "button:OnButtonClick(function() clicks = clicks + 1 end)\n"
                "button:GetComponent('Button'):Press()\n"
                "text = go:SafeGetComponent(typeof(Text))\n"
                "again = go:GetOrAddComponent(Text)"),
            "");
  EXPECT_EQ(Eval("clicks"), "2");
  EXPECT_EQ(Eval("clicked"), "closeBTN");
  // The first call adds the missing Text and the second finds it. The type may be given as
  // typeof(Text) or as the class itself.
  EXPECT_EQ(Eval("text == again"), "true");
  EXPECT_EQ(Eval("go:GetComponent(typeof(Behaviour)) == text"), "true") << "a text is a behaviour";
  // An unknown type name is an error, unlike a known type that the object lacks.
  EXPECT_NE(Run("go:GetComponent('NoSuchType')"), "");
}

TEST_F(UiBindingsTest, VectorHelpersAndStatics) {
  EXPECT_EQ(Eval("Vector3(0, 0, 0):Flat(5)"), rt::Vector3(5, 5, -5).ToString());
  EXPECT_EQ(Eval("Vector3(1, 2, 3):XZ()"), rt::Vector2(1, 3).ToString());
  // ToV2 drops y and ToV3 puts the second component back into z, so (1, 2, 3) comes out as (1, 0,
  // 3).
  EXPECT_EQ(Eval("Vector3(1, 2, 3):ToV2():ToV3()"), rt::Vector3(1, 0, 3).ToString());
  EXPECT_EQ(Eval("math.floor(Quillory.GameUtil.RotateVector(Vector3(1, 0, 0), Vector3(0, 0, 1), "
                 "90).y + 0.5)"),
            "1");

  // Reads the native list from Lua, counting from 0, and then replaces the whole list; the C++
  // check shows that the assignment reaches the static itself.
  ASSERT_EQ(Run("local t = ComponentExtensions.ToleranceTime_ms\n"
                "first = t:GetItem(0)\n"
                "local replaced = Tessary.LuaType.IntList()\n"
                "replaced:AddItem(7)\n"
                "ComponentExtensions.ToleranceTime_ms = replaced"),
            "");
  EXPECT_EQ(Eval("first"), "64");
  EXPECT_EQ(ComponentExtensions::ToleranceTime_ms, std::vector<int>{7});
  // The static outlives this test, so its initial values are restored for the tests that follow.
  ComponentExtensions::ToleranceTime_ms = {64, 128, 256, 512};

  EXPECT_EQ(Eval("Quillory.Consts.MAX_ROW"), "9");
  ASSERT_EQ(Run("Quillory.Consts.MAX_ZONE = 9"), "");
  EXPECT_EQ(Quillory::Consts::MAX_ZONE, 9);
  Quillory::Consts::MAX_ZONE = 7;
  // The number is a midnight at UTC+8: it leaves 57600 seconds, or 16 hours, after whole UTC days.
  // Adding 86399 gives the last second of the same local day, which must map back to its start.
  EXPECT_EQ(Eval("Quillory.LuaHelper.GetBeijingDayStartTsFromUnixTimeSeconds(1772294400 + 86399)"),
            "1772294400");
  EXPECT_EQ(Eval("Quillory.LuaHelper.MD5('abc')"), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(Eval("SceneObjectExtensions.FindInScene(go.transform.gameObject.name, 'go', false)"),
            "nil")
      << "the first argument is a scene name";
}

TEST_F(UiBindingsTest, LuaHelperComponentsAndToleratedMissingObjects) {
  // The object has no trail renderer, so clearing one must pass without an error.
  ASSERT_EQ(Run("local H = Quillory.LuaHelper\n"
                "renderer = H.AddSpriteRenderer(go)\n"
                "same = H.GetSpriteRenderer(go) == renderer\n"
                "collider = H.AddBoxCollider2D(go)\n"
                "image = go:GetChild('Panel/closeBTN'):GetComponent('Image')\n"
                "H.ClearTrailRenderer(go)"),
            "");
  EXPECT_EQ(Eval("same"), "true");
  EXPECT_EQ(Eval("collider.size"), rt::Vector2(1, 1).ToString());
  EXPECT_EQ(Eval("Quillory.LuaHelper.GetCanvas(go)"), "nil");
  EXPECT_NE(Run("Quillory.LuaHelper.AddSpriteRenderer(nil)"), "") << "a missing object is an error";

  // The Lua global `image` still refers to a component of this object, which is now destroyed.
  rt::Object::DestroyImmediate(close);
  EXPECT_EQ(Run("image:SetActive(false)"), "") << "SetActive tolerates a destroyed component";
  EXPECT_NE(Run("image:SafeActive()").find("destroyed"), std::string::npos);
}

TEST_F(UiBindingsTest, TimeOutsCallBackWithNothing) {
  // The callback is called with nil, and even a delay of 0 waits for the next step.
  ASSERT_EQ(Run("go:SetTimeOut(function(o) fired = tostring(o) end, 0)"), "");
  player.Step(0.02f);
  EXPECT_EQ(Eval("fired"), "nil");
  ASSERT_EQ(Run("go:SetTimeOut(function() late = true end, 0.1)\n"
                "go:LuaStopAllRoutines()"),
            "");
  // Ten steps of 0.02 make 0.2 seconds, well past the cancelled 0.1 second timeout.
  for (int frame = 0; frame < 10; ++frame) player.Step(0.02f);
  EXPECT_EQ(Eval("late"), "nil");
}

}  // namespace
