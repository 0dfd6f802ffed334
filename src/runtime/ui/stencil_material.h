#pragma once

#include "runtime/assets/material.h"

namespace rt {

// The stencil settings a material draws with, with the graphics API's values.
enum class StencilOp { Keep = 0, Zero = 1, Replace = 2, IncrementSaturate = 3,
                       DecrementSaturate = 4, Invert = 5, IncrementWrap = 6, DecrementWrap = 7 };
enum class CompareFunction { Disabled = 0, Never = 1, Less = 2, Equal = 3, LessEqual = 4,
                             Greater = 5, NotEqual = 6, GreaterEqual = 7, Always = 8 };
// Colour channels written, as bits: A 1, B 2, G 4, R 8.
enum class ColorWriteMask { None = 0, Alpha = 1, Blue = 2, Green = 4, Red = 8, All = 15 };

// Masked graphics draw with a copy of their material that carries stencil values in the UI
// shaders' properties "_Stencil", "_StencilOp", "_StencilComp", "_StencilReadMask",
// "_StencilWriteMask" and "_ColorMask".
class StencilMaterial {
 public:
  // A new material: the base's shader and values with these stencil settings. Whoever made it
  // releases it with Remove.
  static Ref<Material> Add(const Ref<Material>& base, int stencilId, StencilOp operation,
                           CompareFunction compare, ColorWriteMask colorWriteMask, int readMask,
                           int writeMask);
  // Destroys a material Add made; none does nothing.
  static void Remove(const Ref<Material>& material);

  StencilMaterial() = delete;
};

}  // namespace rt
