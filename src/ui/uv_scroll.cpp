/*
 * Sets the materials' texture offsets from the running time once per frame, on top of the
 * horizontal offsets read at start.
 */
#include "ui/uv_scroll.h"

#include <algorithm>

#include "runtime/core/time.h"

namespace Quillory {

void UVScroll::Start() {
  offsets.clear();
  for (const auto& material : materials) {
    offsets.push_back({material ? material->mainTextureOffset().x : 0.0f, 0.0f});
  }
}

void UVScroll::Update() {
  const float time = rt::Time::time();
  // The shortest list sets the bound, so lists of unequal length are never read past their end.
  const std::size_t count = std::min({materials.size(), speedsY.size(), offsets.size()});
  for (std::size_t i = 0; i < count; ++i) {
    offsets[i].y = time * speedsY[i];
    if (materials[i]) materials[i]->SetMainTextureOffset(offsets[i]);
  }
}

}  // namespace Quillory
