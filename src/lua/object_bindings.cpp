#include "lua/bindings.h"
#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/class_binder.h"

namespace Tessary {

void OpenObjectBindings(lua_State* L) {
  rt::lua::Class<rt::Object>("Object")
      .Property("name", &rt::Object::name, &rt::Object::SetName)
      .Method("GetInstanceID", &rt::Object::GetInstanceID)
      .Register(L);
  rt::lua::Class<rt::SceneObject>("SceneObject")
      .Base<rt::Object>()
      .Property("activeSelf", &rt::SceneObject::activeSelf)
      .Method("SetActive", &rt::SceneObject::SetActive)
      .Register(L);
}

}  // namespace Tessary
