#pragma once

#include "runtime/core/component.h"
#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/lua/class_binder.h"

namespace Tessary {

// The extension methods of the UI toolkit, added to the engine classes they extend before the
// classes derived from them are registered (a derived class copies its base's members).
void AddObjectExtensions(rt::lua::Class<rt::Object>& cls);
void AddComponentExtensions(rt::lua::Class<rt::Component>& cls);
void AddSceneObjectExtensions(rt::lua::Class<rt::SceneObject>& cls);
void AddTransformExtensions(rt::lua::Class<rt::Transform>& cls);

// The runtime's UI components, cameras and the screen, registered after Behaviour.
void RegisterUiRuntime(lua_State* L);

}  // namespace Tessary
