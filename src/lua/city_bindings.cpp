#include <lua.hpp>
#include <memory>
#include <utility>
#include <stdexcept>

#include "engine/lua_type_lists.h"
#include "lua/bindings.h"
#include "lua/callback_field.h"
#include "runtime/lua/class_binder.h"
#include "scene/camera_follow.h"
#include "scene/camera_move_logic_manager.h"
#include "scene/custom_input.h"
#include "scene/drag_and_raycast.h"
#include "scene/event_trigger_pass_through.h"
#include "scene/input_manager.h"
#include "scene/pick_object.h"

namespace Tessary {
namespace {

using rt::lua::Class;
using EventPtr = std::shared_ptr<rt::PointerEventData>;
using SamplePtr = std::shared_ptr<CustomInput>;

// A handler the scripts call with an event they hold; nil does nothing.
template <class C>
auto EventHandler(void (C::*handler)(rt::PointerEventData&)) {
  return [handler](C& self, const EventPtr& data) {
    if (data) (self.*handler)(*data);
  };
}

// A listener the scripts hand in: a function or nil.
using SampleListener = HandlerField<const SamplePtr&>;
using PlainListener = HandlerField<>;

void RegisterSample(lua_State* L) {
  using C = CustomInput;
  Class<C>("CustomInput")
      .Constructor<>()
      .Method("IsHitGround", &C::IsHitGround)
      .Method("GetHitCount", &C::GetHitCount)
      .Method("GetHitInfo",
              [](const C& self, int index) -> rt::RaycastHit {
                if (index < 0 || index >= self.GetHitCount()) {
                  throw std::out_of_range("GetHitInfo: index beyond GetHitCount()");
                }
                return self.GetHitInfo(index);
              })
      .Method("Reset", &C::Reset)
      .Method("Check", &C::Check)
      .Property("worldDelta", [](const C& self) { return self.worldDelta; })
      .Property("screenDelta", [](const C& self) { return self.screenDelta; })
      .Property(
          "camera", [](C& self) { return self.GetCamera(); },
          [](C& self, const rt::Ref<rt::Camera>& camera) { self.SetCamera(camera); })
      .Field("up", &C::up)
      .Field("down", &C::down)
      .Field("press", &C::press)
      .Field("drag", &C::drag)
      .Field("progress", &C::progress)
      .Field("scale", &C::scale)
      .Field("ray", &C::ray)
      .Field("hit", &C::hit)
      .Property(
          "mousePosition", [](const C& self) { return self.mousePosition; },
          [](C& self, const rt::Vector2& value) { self.mousePosition = value; })
      .Register(L);
}

void RegisterRecogniser(lua_State* L) {
  using M = InputManager;
  Class<M>("InputManager")
      .StaticProperty("Instance", []() -> M& { return M::Instance(); })
      .Enum("InputState", {{"pressdown", 0},
                           {"pressup", 1},
                           {"drag", 2},
                           {"longpress", 3},
                           {"roam", 4},
                           {"none", 5}})
      .Method("Awake", &M::Awake)
      .Method("Update", &M::Update)
      .Method("Destroy", [](M& self) { self.Destroy(); })
      .Method("SetCamera", &M::SetCamera)
      .Method("AddDragListener",
              [](M& self, const SampleListener& draging, const SampleListener& dragbegin,
                 const SampleListener& dragend) {
                self.AddDragListener(draging.action, dragbegin.action, dragend.action);
              })
      .Method("AddClickListener",
              [](M& self, const SampleListener& click) { self.AddClickListener(click.action); })
      .Method("AddRoamListener",
              [](M& self, const SampleListener& roam) { self.AddRoamListener(roam.action); })
      .Method("AddLongPressListener",
              [](M& self, const SampleListener& longpress, const PlainListener& cancel) {
                self.AddLongPressListener(longpress.action, cancel.action);
              })
      .Method("AddScaleListener",
              [](M& self, const SampleListener& scale) { self.AddScaleListener(scale.action); })
      .Method("AddNoEventListener", &M::AddNoEventListener)
      .Method("AddUpDownListener",
              [](M& self, const SampleListener& down, const SampleListener& up) {
                self.AddUpDownListener(down.action, up.action);
              })
      .Method("AddShakeListener",
              [](M& self, const PlainListener& shake) { self.AddShakeListener(shake.action); })
      .Method("SetShakeThreshold", &M::SetShakeThreshold)
      .Method("IsUIHandled", &M::IsUIHandled)
      .Method("Click",
              [](M& self, const SamplePtr& sample) {
                if (sample) self.Click(sample);
              })
      .Property(
          "state", [](const M& self) { return static_cast<int>(self.state); },
          [](M& self, int value) {
            if (value < 0 || value > static_cast<int>(M::InputState::none)) {
              throw std::out_of_range("InputManager.state: no such state");
            }
            self.state = static_cast<M::InputState>(value);
          })
      .Register(L);
}

void RegisterComponents(lua_State* L) {
  Class<PickObject>("PickObject")
      .Base<rt::Behaviour>()
      .Field("intData", &PickObject::intData)
      .Field("strData", &PickObject::strData)
      .Field("strData2", &PickObject::strData2)
      .Register(L);

  Class<EventTriggerPassThrough> through("EventTriggerPassThrough");
  through.Base<rt::Behaviour>().Method("OnPointerClick",
                                       EventHandler(&EventTriggerPassThrough::OnPointerClick));
  AddCallbackField(through, "onPointerClick", &EventTriggerPassThrough::onPointerClick);
  through.Register(L);

  using D = DragAndRaycast;
  Class<D> drag("DragAndRaycast");
  drag.Base<rt::Behaviour>()
      .Method("OnDrag", EventHandler(&D::OnDrag))
      .Method("OnBeginDrag", EventHandler(&D::OnBeginDrag))
      .Method("OnEndDrag", EventHandler(&D::OnEndDrag))
      .Method("OnPointerDown", EventHandler(&D::OnPointerDown))
      .Method("OnPointerUp", EventHandler(&D::OnPointerUp))
      .Method("OnPointerClick", EventHandler(&D::OnPointerClick))
      .Field("rayCamera", &D::rayCamera)
      .Field("layerMask", &D::layerMask);
  AddCallbackField(drag, "onDrag", &D::onDrag);
  AddCallbackField(drag, "onBeginDrag", &D::onBeginDrag);
  AddCallbackField(drag, "onEndDrag", &D::onEndDrag);
  AddCallbackField(drag, "onPointerDown", &D::onPointerDown);
  AddCallbackField(drag, "onPointerUp", &D::onPointerUp);
  AddCallbackField(drag, "onPointerClick", &D::onPointerClick);
  drag.Register(L);
}

void RegisterCamera(lua_State* L) {
  using R = CameraMoveLogicManager;
  Class<R>("CameraMoveLogicManager")
      .StaticProperty("Instance", []() -> R& { return R::Instance(); })
      .Method("InitializeMoveCameraVariable", &R::InitializeMoveCameraVariable)
      .Method("SetCameraMinMaxSize", &R::SetCameraMinMaxSize)
      .Method("SetCameraSizeChangeCallback", &R::SetCameraSizeChangeCallback)
      .Method("ScreenToWorldDelta", &R::ScreenToWorldDelta)
      .Method("GetRayCastPoint", &R::GetRayCastPoint)
      .Method("MoveCamera", &R::MoveCamera)
      .Method("StopMoveCamera", &R::StopMoveCamera)
      .Method("RoamCamera", &R::RoamCamera)
      .Method("MoveCameraToLook", &R::MoveCameraToLook)
      .Method("MoveCameraToLook2", &R::MoveCameraToLook2)
      .Method("MoveCameraAlongPath",
              [](R& self, LuaType::Vector3List& wayPoints, float duration, ACTION callback) {
                self.MoveCameraAlongPath(wayPoints, duration, std::move(callback));
              })
      .Method("SetCameraSize", &R::SetCameraSize)
      .Method("ZoomCamera", &R::ZoomCamera)
      .Method("Destroy", [](R& self) { self.Destroy(); })
      .Property("camera", &R::camera, &R::SetCamera)
      .Property("SceneCamera", &R::SceneCamera)
      .Property("Min", &R::Min)
      .Property("Max", &R::Max)
      .Field("_targetPoint", &R::_targetPoint)
      .Field("minSize", &R::minSize)
      .Field("maxSize", &R::maxSize)
      .Register(L);

  using Quillory::CameraFollow;
  Class<CameraFollow>("Quillory.CameraFollow")
      .Base<rt::Behaviour>()
      .Method("SetFocusOnSceneObject", &CameraFollow::SetFocusOnSceneObject)
      .Method("SetFocusOnTransform", &CameraFollow::SetFocusOnTransform)
      .Method("StopFocus", &CameraFollow::StopFocus)
      .Field("focus", &CameraFollow::focus)
      .Field("camSize", &CameraFollow::camSize)
      .Register(L);
}

}  // namespace

void OpenCityBindings(lua_State* L) {
  RegisterSample(L);
  RegisterRecogniser(L);
  RegisterComponents(L);
  RegisterCamera(L);
}

}  // namespace Tessary
