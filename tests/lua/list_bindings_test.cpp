/*
 * Lets Lua scripts run a recycling list and a page view, and checks which cells they are asked to
 * create and fill. Scripts hand over callbacks that copy the `cell` template and note each key and
 * index in a table, which the test then reads. The list fills and scrolls as frames are stepped,
 * while the pager's results are there straight after its calls. The sizes set in the fixture
 * decide the expected numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "lua/bindings.h"
#include "lua_host_test_util.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/state.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/scroll_rect.h"
#include "ui/dragable_in_scroll_rect.h"
#include "ui/grid_page_view.h"
#include "ui/scroll_list_renderer.h"
#include "ui/scroll_view_item_seeker.h"

namespace {

// Scripts drive the scroll list, the pager and the scroll-view aids through the real binding:
// "view" is a 400 x 500 vertical scroll view with the list, "pager" a scroll view with a "List"
// child and the page view, "cell" the template the scripts copy for cells and pages.
class ListBindingsTest : public testing::Test {
 protected:
  void SetUp() override {
    rt::Tweens::Attach(player);
    Tessary::OpenBindings(L);
    // With cells 100 high, a view 500 high shows five of them at a time.
    view->AddComponent<rt::RectTransform>()->SetSizeDelta({400, 500});
    view->AddComponent<rt::ScrollRect>()->SetHorizontal(false);
    view->AddComponent<Quillory::UI::ScrollListRenderer>();
    view->AddComponent<ScrollViewItemSeeker>();
    view->AddComponent<DragableInScrollRect>();
    pager->AddComponent<rt::RectTransform>();
    pager->AddComponent<rt::ScrollRect>();
    auto list = rt::SceneObject::Create("List");
    list->AddComponent<rt::RectTransform>()->SetParent(pager->transform(), false);
    // Added once the "List" child is in place under the pager.
    pager->AddComponent<Quillory::UI::GridPageView>();
    cell->AddComponent<rt::RectTransform>()->SetSizeDelta({400, 100});
    Push("view", view);
    Push("pager", pager);
    Push("cell", cell);
  }
  // A value left on the Lua stack by a binding or helper fails the test here.
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  void Push(const char* name, const rt::Ref<rt::SceneObject>& object) {
    test::SetLuaGlobal<rt::Ref<rt::SceneObject>>(L, name, object);
  }
  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }

  rt::Player player;
  rt::lua::State L;
  rt::Ref<rt::SceneObject> view = rt::SceneObject::Create("view");
  rt::Ref<rt::SceneObject> pager = rt::SceneObject::Create("pager");
  rt::Ref<rt::SceneObject> cell = rt::SceneObject::Create("cell");
};

TEST_F(ListBindingsTest, ScriptsFillTheRecyclingList) {
  ASSERT_EQ(Run("list = view:GetComponent(typeof(Quillory.UI.ScrollListRenderer))\n"
                "fills = {}\n"
                "list:InitList(100, function(key) return Quillory.LuaHelper.InstantiateGameObj(cell) end,\n"
                "  function(key, index) fills[#fills + 1] = key .. ':' .. index end,\n"
                "  function(index) removedIndex = index end)"),
            "");
  player.Step(0.1f);
  // Of the 100 items, just the five that fit are filled: 500 / 100.
  EXPECT_EQ(Eval("#fills"), "5");
  // Keys and indices both count from 1 in this list.
  EXPECT_EQ(Eval("fills[1]"), "1:1");
  EXPECT_EQ(Eval("list.itemCount"), "100");
  EXPECT_EQ(Run("list:RemoveItem(3)\nlist:MoveTargetItemByIndex(10, 0)"), "");
  // The removal callback receives the index that was passed to RemoveItem.
  EXPECT_EQ(Eval("removedIndex"), "3");
  EXPECT_EQ(Eval("list:OnListRang(1, true)"), "true");
  // The move has not shown yet: 1.0 is the top of the list, and the next step carries the content
  // on.
  EXPECT_EQ(Eval("view:GetComponent(typeof(ScrollRect)).verticalNormalizedPosition"), "1.0");
  EXPECT_EQ(Eval("list.uiRectContainer == view:GetComponent(typeof(ScrollRect)).content"), "true");
  player.Step(0.1f);
  // 800 is eight cell heights of 100.
  EXPECT_EQ(Eval("view:GetComponent(typeof(ScrollRect)).content.anchoredPosition.y"), "800.0");
}

TEST_F(ListBindingsTest, ScriptsPageAndSeek) {
  // A nil among the callbacks is accepted. The 3 after it is the page to open on, counted from 1.
  ASSERT_EQ(Run("pages = pager:GetComponent(typeof(Quillory.UI.GridPageView))\n"
                "shown = {}\n"
                "pages:InitList(5, 200, 300, function(key) return "
                "Quillory.LuaHelper.InstantiateGameObj(cell) end,\n"
                "  function(key, index) shown[#shown + 1] = key .. ':' .. index end,\n"
                "  function(key, index) centred = key end, nil, 3, false)\n"
                "drag = view:GetComponent(typeof(DragableInScrollRect))\n"
                "began = function() end\n"
                "drag.onBeginDrag = began\n"
                "seeker = view:GetComponent(typeof(ScrollViewItemSeeker))\n"
                "seeker.scrollRect = view:GetComponent(typeof(ScrollRect))"),
            "");
  // CurPageIndex counts from 0, so opening on page 3 reads as 2.
  EXPECT_EQ(Eval("pages.CurPageIndex"), "2");
  // Keys name the page objects and indices name the pages they show: the first object, "page0",
  // shows page 3 and the next one shows page 4.
  EXPECT_EQ(Eval("shown[1] .. ' ' .. shown[2]"), "page0:3 page1:4");
  EXPECT_EQ(Eval("centred"), "page0");
  EXPECT_EQ(Run("pages:rollPosByPage(4)\npages:RemoveItem('page1')"), "");
  // rollPosByPage counts from 0 as well, so 4 is the last of the five pages. Removing "page1" by
  // its key leaves the current page unchanged.
  EXPECT_EQ(Eval("pages.CurPageIndex"), "4");
  // The stored callback compares equal to the original, so scripts can test which function is set.
  EXPECT_EQ(Eval("drag.onBeginDrag == began"), "true");
  EXPECT_EQ(Eval("seeker.scrollRect ~= nil"), "true");
}

}  // namespace
