/*
 * Keeps one process-wide table of layer names and answers lookups in both directions from it. The
 * built-in names go in on first use, and SetLayerName is the one function that writes afterwards.
 * GetMask resolves through NameToLayer, so renaming a layer affects later masks and leaves
 * existing ones alone.
 */
#include "runtime/core/layer_mask.h"

#include <array>
#include <stdexcept>

namespace rt {
namespace {

bool IsBuiltIn(int layer) { return layer <= 2 || layer == 4 || layer == 5; }

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> built_in;
    built_in[0] = "Default";
    built_in[1] = "TransparentFX";
    built_in[2] = "Ignore Raycast";
    built_in[4] = "Water";
    built_in[5] = "UI";
    return built_in;
  }();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this check an empty name would match the first of
  // them, layer 3 at startup.
  if (name.empty()) {
    return -1;
  }
  const auto& names = Names();
  for (int layer = 0; layer < kLayerCount; ++layer) {
    // Duplicate names are possible; the lowest index wins.
    if (names[layer] == name) {
      return layer;
    }
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    return {};
  }
  return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer >= 0) {
      // Unsigned, because layer 31 reaches the sign bit. "Default" and "UI" give 1 | 32 = 33.
      mask |= 1u << layer;
    }
  }
  return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    throw std::out_of_range("Layer index out of bounds: " + std::to_string(layer));
  }
  if (IsBuiltIn(layer)) {
    throw std::invalid_argument("Built-in layer " + std::to_string(layer) + " cannot be renamed");
  }
  Names()[layer] = std::move(name);
}

}  // namespace rt
