#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The project's sorting layers, drawn in table order: a later layer draws above every earlier
// one, whatever the orders inside them. "SCENE_BG" (scenes drawn into textures) sits below the
// ordinary "UI", and "UI_EFFECT" (effects and the input blocker) above it.
class SortingLayer {
 public:
  static constexpr const char* kDefault = "Default";

  // The layer names, lowest first.
  static const std::vector<std::string>& layers();
  // The layer's place in the table, or -1 for a name the table does not hold.
  static int GetLayerValueFromName(std::string_view name);
  static bool IsValid(std::string_view name) { return GetLayerValueFromName(name) >= 0; }

  SortingLayer() = delete;
};

}  // namespace rt
