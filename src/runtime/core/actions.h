#pragma once

#include <functional>
#include <memory>
#include <string>

namespace rt {
template <class T>
class Ref;
class SceneObject;
class SystemObject;
struct Vector3;
}  // namespace rt

// The callback shapes shared by the whole host: native code takes them, the scripts hand in Lua
// functions of these shapes. None returns a value.

using ACTION = std::function<void()>;
using ACTION_BOOL = std::function<void(bool)>;
using ACTION_INT = std::function<void(int)>;
using ACTION_FLOAT = std::function<void(float)>;
using ACTION_STRING = std::function<void(const std::string&)>;
// A name and a progress between 0 and 1.
using ACTION_STRING_FLOAT = std::function<void(const std::string&, float)>;
using ACTION_SCENEOBJECT = std::function<void(const rt::Ref<rt::SceneObject>&)>;
using ACTION_VECTOR3 = std::function<void(const rt::Vector3&)>;
// One object, the sender: a task passes itself.
using ACTION_SYSOBJECT = std::function<void(const std::shared_ptr<rt::SystemObject>&)>;
