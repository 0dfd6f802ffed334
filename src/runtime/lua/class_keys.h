#pragma once

namespace rt::lua {

// Addresses used as light-userdata keys inside class metatables.
inline constexpr char kClassKey = 0;    // the ClassInfo (in instance and class-table metatables)
inline constexpr char kMethodsKey = 0;  // name -> method
inline constexpr char kGettersKey = 0;  // name -> property getter
inline constexpr char kSettersKey = 0;  // name -> property setter

}  // namespace rt::lua
