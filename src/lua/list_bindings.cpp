/*
 * Makes the scrolling lists, the paged grid and the drag helpers usable from Lua. OpenListBindings
 * calls four registrars in turn, each filling class builders and registering them on the same Lua
 * state. The list classes take script functions as delegates through InitList, which is bound once
 * per accepted argument count. The drag component instead exposes its callbacks as assignable
 * fields.
 */
#include <lua.hpp>
#include <memory>
#include <string>

#include "lua/bindings.h"
#include "lua/callback_field.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/delegate.h"
#include "runtime/ui/scroll_rect.h"
#include "ui/dragable_in_scroll_rect.h"
#include "ui/grid_page_view.h"
#include "ui/scroll_list_renderer.h"
#include "ui/scroll_view_item_seeker.h"

namespace Tessary {
namespace {

using rt::lua::Class;
using namespace Quillory::UI;

void RegisterScrollRect(lua_State* L) {
  // The properties come from the type registry; just the enum and StopMovement are spelled out by
  // hand.
  Class<rt::ScrollRect>("ScrollRect")
      .Base<rt::Behaviour>()
      .PropertiesFromRegistry()
      .Enum("MovementType", {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}})
      .Method("StopMovement", &rt::ScrollRect::StopMovement)
      .Register(L);
}

void RegisterScrollList(lua_State* L) {
  using R = ScrollListRenderer;
  using Make = ListReturnDelegate;
  using Fill = ListTwoDelegate;
  using Removed = ListOneDelegate;
  // InitList is bound three times because a member pointer carries the full parameter list and
  // loses the C++ default arguments. The two lambdas accept the shorter script calls, with three
  // delegates or with three and a target, and let the compiler fill in the rest. If InitList gains
  // or reorders parameters, all three entries need checking.
  Class<R>("Quillory.UI.ScrollListRenderer")
      .Base<rt::Behaviour>()
      .Method("InitList",
              [](R& list, int count, Make make, Fill fill, Removed removed) {
                // The delegates arrive by value and are moved on, so this wrapper adds no further
                // copy of them.
                list.InitList(count, std::move(make), std::move(fill), std::move(removed));
              })
      .Method("InitList",
              [](R& list, int count, Make make, Fill fill, Removed removed, int target) {
                list.InitList(count, std::move(make), std::move(fill), std::move(removed), target);
              })
      .Method("InitList", &R::InitList)
      .Method("AddItem", &R::AddItem)
      .Method("RemoveItem", &R::RemoveItem)
      .Method("OnListRang", &R::OnListRang)
      .Method("UpdateChildTransformPosition", &R::UpdateChildTransformPosition)
      .Method("MoveTargetItemByIndex", &R::MoveTargetItemByIndex)
      .Method("MoveItemToIndex", &R::MoveItemToIndex)
      .Method("Destroy", &R::Destroy)
      .Field("spacingSize", &R::spacingSize)
      .Field("multipleCount", &R::multipleCount)
      .Field("scrollRect", &R::scrollRect)
      .Field("scrollUIRect", &R::scrollUIRect)
      .Field("uiRectContainer", &R::uiRectContainer)
      .Field("itemCount", &R::itemCount)
      .Register(L);

  using I = ScrollListItem;
  // Dirty and ItemRect go through their getter and setter pairs, while tempIndex and uiRect are
  // read and written directly as data members.
  Class<I>("Quillory.UI.ScrollListItem")
      .Base<rt::Behaviour>()
      .Method("Init", &I::Init)
      .Method("UpdateInfo", &I::UpdateInfo)
      .Method("Destroy", &I::Destroy)
      .Property("Dirty", &I::Dirty, &I::SetDirty)
      .Property("ItemRect", &I::ItemRect, &I::SetItemRect)
      .Field("tempIndex", &I::tempIndex)
      .Field("uiRect", &I::uiRect)
      .Register(L);

  using S = ScrollListItemRect;
  // The one class in these list bindings with a constructor: scripts can create a rect themselves,
  // without arguments, and then call Init on it.
  Class<S>("Quillory.UI.ScrollListItemRect")
      .Constructor<>()
      .Method("Init", &S::Init)
      .Method("Overlaps", &S::Overlaps)
      .Method("ToString", &S::ToString)
      .Field("rect", &S::rect)
      .Field("index", &S::index)
      .Field("order", &S::order)
      .Register(L);
}

void RegisterGridPageView(lua_State* L) {
  using G = GridPageView;
  using Make = GridPageReturnDelegate;
  using Fill = GridPageTwoDelegate;
  using Removed = GridPageOneDelegate;
  // InitList is bound once per argument count here too: the lambdas take five to nine script
  // arguments and the last entry takes the complete signature. Each longer form only appends to
  // the one before, so the position of an argument stays the same in every form.
  Class<G> cls("Quillory.UI.GridPageView");
  cls.Base<rt::Behaviour>()
      .Method("InitList",
              [](G& view, int count, float w, float h, Make make, Fill fill) {
                // The shortest form: count, the two floats, then the make and fill delegates.
                // Everything after fill is left to the C++ defaults.
                view.InitList(count, w, h, std::move(make), std::move(fill));
              })
      .Method("InitList",
              [](G& view, int count, float w, float h, Make make, Fill fill, Fill select) {
                // Fill and select have the same delegate type, so the compiler would accept them
                // swapped; only their order tells them apart, here and in the longer forms.
                view.InitList(count, w, h, std::move(make), std::move(fill), std::move(select));
              })
      .Method("InitList",
              [](G& view, int count, float w, float h, Make make, Fill fill, Fill select,
                 Removed removed) {
                // The removed delegate follows select, so a script that wants to pass it must fill
                // the select position as well.
                view.InitList(count, w, h, std::move(make), std::move(fill), std::move(select),
                              std::move(removed));
              })
      .Method("InitList",
              [](G& view, int count, float w, float h, Make make, Fill fill, Fill select,
                 Removed removed, int target) {
                view.InitList(count, w, h, std::move(make), std::move(fill), std::move(select),
                              std::move(removed), target);
              })
      .Method("InitList",
              [](G& view, int count, float w, float h, Make make, Fill fill, Fill select,
                 Removed removed, int target, bool fullScreen) {
                // Target and fullScreen are the eighth and ninth script arguments; a call that
                // sets fullScreen must therefore give a target too.
                view.InitList(count, w, h, std::move(make), std::move(fill), std::move(select),
                              std::move(removed), target, fullScreen);
              })
      .Method("InitList", &G::InitList)
      .Method("OnBeginDrag", &G::OnBeginDrag)
      .Method("OnEndDrag", &G::OnEndDrag)
      .Method("rollPosByPage", &G::rollPosByPage)
      .Method("Destroy", &G::Destroy)
      .Method("RemoveItem", &G::RemoveItem)
      .Property("CurPageIndex", &G::CurPageIndex, &G::SetCurPageIndex)
      .Field("spacingSize", &G::spacingSize)
      .Field("scrollUIRect", &G::scrollUIRect);
  cls.Register(L);
}

void RegisterScrollViewAids(lua_State* L) {
  using S = ScrollViewItemSeeker;
  // Here scrollRect is a plain field; DragableInScrollRect below exposes the same name as a
  // property, so assignments there run SetScrollRect.
  Class<S>("ScrollViewItemSeeker")
      .Base<rt::Behaviour>()
      .Method("TweenCenterOnItem", &S::TweenCenterOnItem)
      .Field("scrollRect", &S::scrollRect)
      .Field("viewPointTransform", &S::viewPointTransform)
      .Field("contentTransform", &S::contentTransform)
      .Register(L);

  using D = DragableInScrollRect;
  Class<D> drag("DragableInScrollRect");
  drag.Base<rt::Behaviour>()
      .Method("OnBeginDrag", &D::OnBeginDrag)
      .Method("OnDrag", &D::OnDrag)
      .Method("OnEndDrag", &D::OnEndDrag)
      .Method("OnPointerDown", &D::OnPointerDown)
      .Method("OnPointerUp", &D::OnPointerUp)
      .Property("scrollRect", &D::scrollRect, &D::SetScrollRect);
  // Lua names are case-sensitive: onBeginDrag is the callback a script assigns, OnBeginDrag the
  // method bound above. The same pairing holds for the other four, so a slip in the first letter
  // reaches a different member.
  AddCallbackField(drag, "onBeginDrag", &D::onBeginDrag);
  AddCallbackField(drag, "onDrag", &D::onDrag);
  AddCallbackField(drag, "onEndDrag", &D::onEndDrag);
  AddCallbackField(drag, "onPointerDown", &D::onPointerDown);
  AddCallbackField(drag, "onPointerUp", &D::onPointerUp);
  // The builder is a named variable so that AddCallbackField can extend it; registering follows
  // once all five callbacks are in.
  drag.Register(L);
}

}  // namespace

void OpenListBindings(lua_State* L) {
  RegisterScrollRect(L);
  RegisterScrollList(L);
  RegisterGridPageView(L);
  RegisterScrollViewAids(L);
}

}  // namespace Tessary
