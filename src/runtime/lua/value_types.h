#pragma once

#include "runtime/core/scene.h"
#include "runtime/math/color.h"
#include "runtime/math/quaternion.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"
#include "runtime/math/vector4.h"

namespace rt::lua {

// Classes whose instances Lua holds by value (copied in and out, operators on the copies):
// specialise to true here, where every user of the binding layer sees it. Engine objects
// (derived from rt::Object) are held through rt::Ref, every other class through a
// std::shared_ptr.
template <class T>
inline constexpr bool kValueType = false;

template <>
inline constexpr bool kValueType<Vector2> = true;
template <>
inline constexpr bool kValueType<Vector3> = true;
template <>
inline constexpr bool kValueType<Vector4> = true;
template <>
inline constexpr bool kValueType<Quaternion> = true;
template <>
inline constexpr bool kValueType<Color> = true;
template <>
inline constexpr bool kValueType<Scene> = true;

}  // namespace rt::lua
