#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace rt {

// A set of the 32 layers as bits, and the project's layer names. Layers 0 "Default",
// 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI" are built in; the others are unnamed
// until the project names them. Names are process-wide settings, read and set on the main thread.
struct LayerMask {
  static constexpr int kLayerCount = 32;

  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int mask) : value(mask) {}
  constexpr operator int() const { return value; }

  // The layer with this name, or -1.
  static int NameToLayer(std::string_view name);
  // The name of the layer, or the empty text for an unnamed layer or one outside 0..31.
  static std::string LayerToName(int layer);
  // The mask of every named layer in the list; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Names a project layer. Throws std::out_of_range outside 0..31 and std::invalid_argument
  // for a built-in layer.
  static void SetLayerName(int layer, std::string name);
};

}  // namespace rt
