/*
 * Holds the fixed table of layer names, whose order is the layer value: "UI" gives 2, and an
 * unknown name gives -1.
 */
#include "runtime/ui/sorting_layer.h"

#include <algorithm>

namespace rt {

const std::vector<std::string>& SortingLayer::layers() {
  static const std::vector<std::string> table = {kDefault, "SCENE_BG", "UI", "UI_EFFECT"};
  return table;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
  const auto& table = layers();
  auto found = std::find(table.begin(), table.end(), name);
  return found == table.end() ? -1 : static_cast<int>(found - table.begin());
}

}  // namespace rt
