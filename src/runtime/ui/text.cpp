/*
 * Turns a label's fields into generator settings, and the generator's vertices into mesh quads.
 * Drawing goes from OnPopulateMesh through FillFrom to AddQuads, while the preferred sizes use the
 * same settings with a generator of their own.
 */
#include "runtime/core/scene_object.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/ui_components.h"

namespace rt {

float Text::pixelsPerUnit() const {
  auto object = gameObject();
  auto canvas = object ? object->GetComponentInParent<Canvas>() : Ref<Canvas>();
  return canvas ? canvas->rootCanvas()->scaleFactor() : 1.0f;
}

TextGenerationSettings Text::GetGenerationSettings(const Vector2& extents) const {
  TextGenerationSettings s;
  s.font = font_ ? font_->face() : nullptr;
  s.color = color();
  s.fontSize = font_size_;
  s.fontStyle = font_style_;
  s.lineSpacing = line_spacing_;
  s.textAnchor = alignment_;
  s.horizontalOverflow = horizontal_overflow_;
  s.verticalOverflow = vertical_overflow_;
  s.resizeTextForBestFit = best_fit_;
  s.resizeTextMinSize = min_size_;
  s.resizeTextMaxSize = max_size_;
  s.generationExtents = extents;
  auto rect = rectTransform();
  // Without a rect transform the pivot falls back to the centre.
  s.pivot = rect ? rect->pivot() : Vector2{0.5f, 0.5f};
  s.scaleFactor = pixelsPerUnit();
  return s;
}

float Text::preferredWidth() const {
  // Measuring in layout_generator_ leaves the layout of the last built mesh in generator_
  // untouched.
  return layout_generator_.GetPreferredWidth(text_, GetGenerationSettings(Vector2::zero()));
}

float Text::preferredHeight() const {
  auto rect = rectTransform();
  // The height depends on this width, so the width must be settled before the height is read.
  float width = rect ? rect->rect().width : 0.0f;
  return layout_generator_.GetPreferredHeight(text_, GetGenerationSettings({width, 0.0f}));
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  auto rect = rectTransform();
  Rect r = rect ? rect->rect() : Rect();
  FillFrom(GetGenerationSettings({r.width, r.height}), vh);
}

void Text::FillFrom(const TextGenerationSettings& settings, VertexHelper& vh) {
  // A failed Populate adds no quads.
  if (generator_.Populate(text_, settings)) AddQuads(vh);
}

void Text::AddQuads(VertexHelper& vh) const {
  const auto& verts = generator_.verts();
  // Adding 3 to i, not subtracting from the unsigned size, keeps an empty list from wrapping
  // around.
  for (std::size_t i = 0; i + 3 < verts.size(); i += 4)
    vh.AddUIVertexQuad({verts[i], verts[i + 1], verts[i + 2], verts[i + 3]});
}

}  // namespace rt
