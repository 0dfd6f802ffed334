/*
 * Fills the text's mesh, finding the best-fit size by laying the text out again at each size until
 * all of it shows.
 */
#include "ui/shrink_text.h"

#include <algorithm>

void ShrinkText::OnPopulateMesh(rt::VertexHelper& vh) {
  if (!font()) return;
  auto rect = rectTransform();
  rt::Rect r = rect ? rect->rect() : rt::Rect();
  rt::TextGenerationSettings settings = GetGenerationSettings({r.width, r.height});
  if (!settings.resizeTextForBestFit) {
    FillFrom(settings, vh);
    return;
  }
  // With best fit left on, the generator would choose a size itself instead of using fontSize.
  settings.resizeTextForBestFit = false;
  // Guarantees one pass even when the minimum exceeds the maximum: 20 and 14 give a single try at
  // 14.
  int smallest = std::min(resizeTextMinSize(), resizeTextMaxSize());
  for (int size = resizeTextMaxSize(); size >= smallest; --size) {
    settings.fontSize = size;
    if (!generator().Populate(text(), settings)) return;
    if (generator().characterCountVisible() == generator().characterCount()) break;
  }
  AddQuads(vh);
}
