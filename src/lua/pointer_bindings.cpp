/*
 * Exposes pointer events, input widgets, event listeners, masks and buttons to Lua.
 * OpenPointerBindings runs the register functions in turn; those that take the Lua state build
 * Class binders, and a binder's closing Register(L) call installs the finished class. Vector
 * members cross as whole tables through ListField and its Stack specialisation. Handlers that
 * scripts call with an event go through EventHandler, which turns the shared event pointer into
 * the reference the C++ methods take. Callback members are added by AddCallbackField, which needs
 * a named binder and has to run before that binder's Register.
 */
#include <functional>
#include <lua.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/event_trigger_for_lua.h"
#include "lua/bindings.h"
#include "lua/callback_field.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/delegate.h"
#include "runtime/lua/invoker.h"
#include "runtime/lua/lua_function_ref.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/input_field.h"
#include "runtime/ui/scrollbar.h"
#include "runtime/ui/slider.h"
#include "ui/button_component.h"
#include "ui/guide_mask_component.h"
#include "ui/image_mask_holes.h"
#include "ui/pointer_types.h"
#include "ui/ui_check_mask.h"
#include "ui/ui_event_listener.h"
#include "ui/ui_gray.h"
#include "ui/ui_input_checker.h"
#include "ui/ui_long_press.h"

namespace Tessary {
namespace {

// A list field as the scripts see it: a table with the items from index 1; writing one replaces
// the whole list (an empty table empties it).
template <class T>
struct ListField {
  // The vector is held by value, so a table pushed from it does not follow later changes to the
  // component's own vector.
  std::vector<T> items;
};

}  // namespace
}  // namespace Tessary

namespace rt::lua {

// The specialisation has to sit in rt::lua and be declared before a binder first converts a
// ListField, which is why the Tessary namespace is closed here and opened again below.
template <class T>
struct Stack<Tessary::ListField<T>> {
  // Leaves one new table on the stack, with the items in vector order; an empty vector gives an
  // empty table, not nil.
  static void Push(lua_State* L, const Tessary::ListField<T>& list) {
    // Reserves the array part for the known number of items, so the table need not grow while it
    // is filled.
    lua_createtable(L, static_cast<int>(list.items.size()), 0);
    for (std::size_t i = 0; i < list.items.size(); ++i) {
      Stack<T>::Push(L, list.items[i]);
      // The item is on top and the table just below it, at -2. The call pops the item, and the
      // shift by one moves slot 0 to index 1, so three items fill indexes 1, 2 and 3.
      lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
  }
  // Looks only at whether the value is a table, not at its elements. Overloads that differ only in
  // the element type would score the same, and an unsuitable element is first met in Get.
  static int Score(lua_State* L, int index) {
    return lua_istable(L, index) ? kExactMatch : kNoMatch;
  }
  // Builds the vector by reading indexes 1 to the raw length; keys outside that range are ignored.
  static Tessary::ListField<T> Get(lua_State* L, int index) {
    luaL_checktype(L, index, LUA_TTABLE);
    Tessary::ListField<T> list;
    // The raw length does not call __len. For a table with a nil gap Lua may report any border, so
    // items after a gap may or may not be counted.
    lua_Integer count = static_cast<lua_Integer>(lua_rawlen(L, index));
    for (lua_Integer i = 1; i <= count; ++i) {
      lua_rawgeti(L, index, i);
      list.items.push_back(Stack<T>::Get(L, -1));
      // Restores the stack before the next round. Without this a negative index would no longer
      // name the table on the next lua_rawgeti.
      lua_pop(L, 1);
    }
    return list;
  }
};

}  // namespace rt::lua

namespace Tessary {
namespace {

using rt::lua::Class;
using EventPtr = std::shared_ptr<rt::PointerEventData>;

// The getter hands out a copy and the setter replaces the whole vector, so editing a table that
// was read changes nothing in the component. A script has to write it back: t = c.Widths, t[1] =
// 5, c.Widths = t. The lambdas capture the member pointer by value because they are called after
// this function has returned.
template <class C, class T>
void AddListField(Class<C>& cls, const std::string& name, std::vector<T> C::*field) {
  cls.Property(
      name, [field](const C& self) { return ListField<T>{self.*field}; },
      [field](C& self, const ListField<T>& value) { self.*field = value.items; });
}

// A handler the scripts call with an event they hold; nil does nothing.
template <class C>
auto EventHandler(void (C::*handler)(rt::PointerEventData&)) {
  // The handler pointer is copied into the lambda, which outlives this call. The method gets the
  // event itself and not a copy, so what it changes there is visible to others that share the
  // event.
  return [handler](C& self, const EventPtr& data) {
    if (data) (self.*handler)(*data);
  };
}

// Has to register PointerEventData as a class of its own, since the handlers bound further down
// take shared pointers to it.
void RegisterEventData(lua_State* L) {
  using P = rt::PointerEventData;
  // The button crosses as its plain integer value, so scripts compare it with numbers. It and used
  // have a getter only; used changes through the methods of the event.
  Class<P>("PointerEventData")
      .Field("position", &P::position)
      .Field("delta", &P::delta)
      .Field("pressPosition", &P::pressPosition)
      .Field("scrollDelta", &P::scrollDelta)
      .Field("pointerId", &P::pointerId)
      .Field("clickCount", &P::clickCount)
      .Field("dragging", &P::dragging)
      .Field("eligibleForClick", &P::eligibleForClick)
      .Field("pointerEnter", &P::pointerEnter)
      .Field("pointerPress", &P::pointerPress)
      .Field("pointerDrag", &P::pointerDrag)
      .Property("button", [](const P& p) { return static_cast<int>(p.button); })
      .Property("used", &P::used)
      .Method("Use", &P::Use)
      .Method("Reset", &P::Reset)
      .Register(L);
  // IsPointerOverGameObject is bound twice under one name, once without an id and once with it.
  // The lambdas fix which C++ call each form makes.
  Class<rt::EventSystem>("EventSystem")
      .Base<rt::Behaviour>()
      .PropertiesFromRegistry()
      .StaticProperty("current", &rt::EventSystem::current)
      .Method("IsPointerOverGameObject",
              [](const rt::EventSystem& s) { return s.IsPointerOverGameObject(); })
      .Method("IsPointerOverGameObject",
              [](const rt::EventSystem& s, int id) { return s.IsPointerOverGameObject(id); })
      .Register(L);
}

void RegisterWidgets(lua_State* L) {
  Class<rt::Slider>("Slider")
      .Base<rt::Behaviour>()
      .PropertiesFromRegistry()
      .Property("normalizedValue", &rt::Slider::normalizedValue, &rt::Slider::SetNormalizedValue)
      .Method("SetValueWithoutNotify", &rt::Slider::SetValueWithoutNotify)
      .Register(L);
  Class<rt::Scrollbar>("Scrollbar")
      .Base<rt::Behaviour>()
      .PropertiesFromRegistry()
      .Method("SetValueWithoutNotify", &rt::Scrollbar::SetValueWithoutNotify)
      .Register(L);
  // isFocused has no setter here; scripts change the focus through ActivateInputField and
  // DeactivateInputField.
  Class<rt::InputField>("InputField")
      .Base<rt::Behaviour>()
      .PropertiesFromRegistry()
      .Property("isFocused", &rt::InputField::isFocused)
      .Method("SetTextWithoutNotify",
              [](rt::InputField& f, const std::string& text) { f.SetTextWithoutNotify(text); })
      .Method("ActivateInputField", &rt::InputField::ActivateInputField)
      .Method("DeactivateInputField", &rt::InputField::DeactivateInputField)
      .Register(L);
}

void RegisterListeners(lua_State* L) {
  using Quillory::UIEventListener;
  Class<UIEventListener> listener("Quillory.UIEventListener");
  // pointEventData is a static member, so a script that assigns it changes the one value that all
  // listeners share. OnMove accepts an event and does nothing, so scripts may call it without
  // effect.
  listener.Base<rt::Behaviour>()
      .Static("Get", &UIEventListener::Get)
      .Static("GetButton", &UIEventListener::GetButton)
      .StaticProperty(
          "pointEventData", [] { return UIEventListener::pointEventData; },
          [](const EventPtr& data) { UIEventListener::pointEventData = data; })
      .Method("OnPointerClick", EventHandler(&UIEventListener::OnPointerClick))
      .Method("OnPointerDown", EventHandler(&UIEventListener::OnPointerDown))
      .Method("OnPointerUp", EventHandler(&UIEventListener::OnPointerUp))
      .Method("OnPointerEnter", EventHandler(&UIEventListener::OnPointerEnter))
      .Method("OnPointerExit", EventHandler(&UIEventListener::OnPointerExit))
      .Method("OnBeginDrag", EventHandler(&UIEventListener::OnBeginDrag))
      .Method("OnDrag", EventHandler(&UIEventListener::OnDrag))
      .Method("OnEndDrag", EventHandler(&UIEventListener::OnEndDrag))
      .Method("OnMove", [](UIEventListener&, const EventPtr&) {})
      .Property(
          "parameter", [](const UIEventListener& self) { return self.parameter; },
          [](UIEventListener& self, const rt::Ref<rt::Object>& value) {
            // The field receives the result of Weak() and not the Ref itself, so the listener does
            // not hold on to the Ref the script passed.
            self.parameter = value.Weak();
          })
      .Field("isEnabled", &UIEventListener::isEnabled);
  AddCallbackField(listener, "onClick", &UIEventListener::onClick);
  AddCallbackField(listener, "onDown", &UIEventListener::onDown);
  AddCallbackField(listener, "onUp", &UIEventListener::onUp);
  AddCallbackField(listener, "onEnter", &UIEventListener::onEnter);
  AddCallbackField(listener, "onExit", &UIEventListener::onExit);
  AddCallbackField(listener, "onBeginDrag", &UIEventListener::onBeginDrag);
  AddCallbackField(listener, "onDrag", &UIEventListener::onDrag);
  AddCallbackField(listener, "onEndDrag", &UIEventListener::onEndDrag);
  // Comes after the last AddCallbackField, so that the callbacks belong to the class being
  // installed.
  listener.Register(L);

  Class<UILongPress> press("UILongPress");
  press.Base<rt::Behaviour>()
      .Method("OnPointerDown", EventHandler(&UILongPress::OnPointerDown))
      .Method("OnPointerUp", EventHandler(&UILongPress::OnPointerUp))
      .Method("OnPointerClick", EventHandler(&UILongPress::OnPointerClick))
      .Field("startTime", &UILongPress::startTime)
      .Field("internalTime", &UILongPress::internalTime);
  AddCallbackField(press, "onLongPress", &UILongPress::onLongPress);
  AddCallbackField(press, "onLongPressEnd", &UILongPress::onLongPressEnd);
  AddCallbackField(press, "onPointerClick", &UILongPress::onPointerClick);
  press.Register(L);

  // Instance has an empty setter: a script may assign to it without an error, but the value is
  // dropped and the instance stays as it was.
  Class<UIInputChecker>("UIInputChecker")
      .Base<rt::Behaviour>()
      .StaticProperty("Instance", &UIInputChecker::Instance, [](const rt::Ref<UIInputChecker>&) {})
      .Method("RegisterCheck", &UIInputChecker::RegisterCheck)
      .Method("UnregisterCheck", &UIInputChecker::UnregisterCheck)
      .Field("maxId", &UIInputChecker::maxId)
      .Register(L);

  // Binds callbacks only. Scripts assign functions to these five members and get no method here to
  // raise the events themselves.
  Class<EventTriggerForLua> trigger("EventTriggerForLua");
  trigger.Base<rt::Behaviour>();
  AddCallbackField(trigger, "onDrag", &EventTriggerForLua::onDrag);
  AddCallbackField(trigger, "onBeginDrag", &EventTriggerForLua::onBeginDrag);
  AddCallbackField(trigger, "onEndDrag", &EventTriggerForLua::onEndDrag);
  AddCallbackField(trigger, "onDrop", &EventTriggerForLua::onDrop);
  AddCallbackField(trigger, "onPointerDown", &EventTriggerForLua::onPointerDown);
  trigger.Register(L);
}

void RegisterMasks(lua_State* L) {
  Class<ImageMaskHoles> holes("ImageMaskHoles");
  holes.Base<rt::Behaviour>()
      .Method("SetFeather", &ImageMaskHoles::SetFeather)
      .Method("AddHole", &ImageMaskHoles::AddHole)
      .Method("AddRect", &ImageMaskHoles::AddRect)
      .Method("SetMaskOpacity", &ImageMaskHoles::SetMaskOpacity)
      .Method("AddTransform", &ImageMaskHoles::AddTransform)
      .Method("AddTransformRect", &ImageMaskHoles::AddTransformRect)
      .Field("Feather", &ImageMaskHoles::Feather);
  // Each of the seven lists is a separate property. Replacing one leaves the others at the length
  // they had, so a script that changes related lists has to write each of them.
  AddListField(holes, "HoleCenters", &ImageMaskHoles::HoleCenters);
  AddListField(holes, "HoleTransforms", &ImageMaskHoles::HoleTransforms);
  AddListField(holes, "TransformRadiuses", &ImageMaskHoles::TransformRadiuses);
  AddListField(holes, "Widths", &ImageMaskHoles::Widths);
  AddListField(holes, "Heights", &ImageMaskHoles::Heights);
  AddListField(holes, "HoleTypes", &ImageMaskHoles::HoleTypes);
  AddListField(holes, "TransformHoleTypes", &ImageMaskHoles::TransformHoleTypes);
  holes.Register(L);

  using Quillory::GuideMaskComponent;
  Class<GuideMaskComponent>("Quillory.GuideMaskComponent")
      .Base<rt::Behaviour>()
      .Method("ShowText", &GuideMaskComponent::ShowText)
      .Method("SetClickRegion", &GuideMaskComponent::SetClickRegion)
      .Method("IsRaycastLocationValid",
              [](GuideMaskComponent& mask, const rt::Vector2& point,
                 const rt::Ref<rt::Camera>& camera) {
                // The C++ method takes a plain camera pointer; the Ref argument lives until the
                // call returns, so the pointer stays backed by it meanwhile.
                return mask.IsRaycastLocationValid(point, camera.get());
              })
      .Method("OnPointerClick", EventHandler(&GuideMaskComponent::OnPointerClick))
      .Field("Text", &GuideMaskComponent::Text)
      .Register(L);

  Class<Quillory::UICheckMask>("Quillory.UICheckMask")
      .Base<rt::Behaviour>()
      .Method("SetCheckCallback", &Quillory::UICheckMask::SetCheckCallback)
      .Register(L);
}

void RegisterButtons(lua_State* L) {
  using Quillory::ButtonComponent;
  // Derives from rt::Button in the binding, where the other components here name rt::Behaviour.
  // Assigning Interactable runs SetInteractable rather than writing a member directly.
  Class<ButtonComponent>("Quillory.ButtonComponent")
      .Base<rt::Button>()
      .Method("SetButtonGray", &ButtonComponent::SetButtonGray)
      .Method("OnPointerDown", EventHandler(&ButtonComponent::OnPointerDown))
      .Method("OnPointerUp", EventHandler(&ButtonComponent::OnPointerUp))
      .Property("Interactable", &ButtonComponent::Interactable, &ButtonComponent::SetInteractable)
      .Register(L);
  Class<Quillory::ChestGraySetter>("Quillory.ChestGraySetter")
      .Base<rt::Behaviour>()
      .Method("SetGray", &Quillory::ChestGraySetter::SetGray)
      .Register(L);
  Class<UIGray>("UIGray")
      .Base<rt::Behaviour>()
      .Field("grayMaterial", &UIGray::grayMaterial)
      .Register(L);
}

}  // namespace

// RegisterPointerTypes takes no Lua state and comes first, ahead of the classes that draw
// properties from the registry.
void OpenPointerBindings(lua_State* L) {
  RegisterPointerTypes();
  RegisterEventData(L);
  RegisterWidgets(L);
  RegisterListeners(L);
  RegisterMasks(L);
  RegisterButtons(L);
}

}  // namespace Tessary
