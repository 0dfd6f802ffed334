#pragma once

#include <string>

#include "runtime/assets/font.h"
#include "runtime/assets/material.h"
#include "runtime/assets/sprite.h"
#include "runtime/assets/texture.h"
#include "runtime/core/behaviour.h"
#include "runtime/math/color.h"
#include "runtime/math/rect.h"
#include "runtime/text/font_style.h"
#include "runtime/text/text_generator.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/layout_element.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/vertex_helper.h"

namespace rt {

// What every UI element that draws has: its colour, its material, whether pointer events stop
// on it, and the mesh it draws.
class Graphic : public Behaviour {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& color) {
    color_ = color;
    SetVerticesDirty();
  }
  bool raycastTarget() const { return raycast_target_; }
  void SetRaycastTarget(bool value) { raycast_target_ = value; }

  // The material set, or the default one when none is (or it was destroyed).
  Ref<Material> material() const;
  // None goes back to the default.
  void SetMaterial(const Ref<Material>& material) { material_ = material; }
  // The shared "UI/Default" material every graphic draws with until given its own.
  static Ref<Material> defaultGraphicMaterial();
  // What is drawn with: the material, as a graphic type changes it for masking.
  virtual Ref<Material> materialForRendering() const { return material(); }

  // The tint the colour transitions of selectables fade to, drawn over the colour; white until
  // one runs. Headless, the fade lands at once: duration and time scale are not waited for.
  const Color& tintColor() const { return tint_color_; }
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);

  // The nearest canvas at or above the graphic; none outside a canvas.
  Ref<Canvas> canvas() const;
  // Whether a ray cast that reached the graphic's rectangle stops here: no ray-cast filter on
  // its object or above it refuses the point (a canvas group not blocking ray casts refuses).
  // The walk up stops after a canvas group that ignores parent groups and at a canvas that
  // overrides sorting.
  virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera) const;
  // The element's rectangle; none when its object has a plain transform.
  Ref<RectTransform> rectTransform() const;
  // The mesh as drawn: the graphic's own fill, then every active and enabled mesh effect of its
  // object in component order. Rebuilt on the first read after a change of the graphic or an
  // effect, or of the rectangle's size.
  const VertexHelper& mesh();
  void SetVerticesDirty() { vertices_dirty_ = true; }

 protected:
  // Fills the mesh: one quad over the rectangle in the colour.
  virtual void OnPopulateMesh(VertexHelper& vh);

 private:
  Color color_ = Color::white();
  Color tint_color_ = Color::white();
  bool raycast_target_ = true;
  Ref<Material> material_;
  bool vertices_dirty_ = true;
  Rect built_for_;
  VertexHelper mesh_;
};

// A UI label: the text it shows, in a font at a size and style, laid out in its rectangle by the
// text generator (runtime/text/README.md has the rules).
class Text : public Graphic, public ILayoutElement {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text), SetVerticesDirty(); }
  const Ref<Font>& font() const { return font_; }
  void SetFont(const Ref<Font>& font) { font_ = font, SetVerticesDirty(); }
  int fontSize() const { return font_size_; }
  void SetFontSize(int size) { font_size_ = size, SetVerticesDirty(); }
  FontStyle fontStyle() const { return font_style_; }
  void SetFontStyle(FontStyle style) { font_style_ = style, SetVerticesDirty(); }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor anchor) { alignment_ = anchor, SetVerticesDirty(); }
  float lineSpacing() const { return line_spacing_; }
  void SetLineSpacing(float spacing) { line_spacing_ = spacing, SetVerticesDirty(); }
  bool resizeTextForBestFit() const { return best_fit_; }
  void SetResizeTextForBestFit(bool value) { best_fit_ = value, SetVerticesDirty(); }
  int resizeTextMinSize() const { return min_size_; }
  void SetResizeTextMinSize(int size) { min_size_ = size, SetVerticesDirty(); }
  int resizeTextMaxSize() const { return max_size_; }
  void SetResizeTextMaxSize(int size) { max_size_ = size, SetVerticesDirty(); }
  HorizontalWrapMode horizontalOverflow() const { return horizontal_overflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode) {
    horizontal_overflow_ = mode, SetVerticesDirty();
  }
  VerticalWrapMode verticalOverflow() const { return vertical_overflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode) { vertical_overflow_ = mode, SetVerticesDirty(); }

  // The scale factor of the root canvas above the text; 1 without one.
  float pixelsPerUnit() const;
  // This text's settings for a rectangle of that size (its pivot, its canvas's scale).
  TextGenerationSettings GetGenerationSettings(const Vector2& extents) const;
  // The layout of the last mesh built.
  const TextGenerator& cachedTextGenerator() const { return generator_; }

  // One line as wide as its widest line; the height wrapped at the rectangle's width.
  float preferredWidth() const override;
  float preferredHeight() const override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  // Lays the text out with the settings into the cached generator and adds its quads.
  void FillFrom(const TextGenerationSettings& settings, VertexHelper& vh);
  // Adds the cached generator's quads.
  void AddQuads(VertexHelper& vh) const;
  TextGenerator& generator() { return generator_; }

 private:
  std::string text_;
  Ref<Font> font_;
  int font_size_ = 14;
  FontStyle font_style_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float line_spacing_ = 1.0f;
  bool best_fit_ = false;
  int min_size_ = 10;
  int max_size_ = 40;
  HorizontalWrapMode horizontal_overflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vertical_overflow_ = VerticalWrapMode::Truncate;
  TextGenerator generator_;
  mutable TextGenerator layout_generator_;
};

// A UI image of a sprite; a filled image shows the part of itself given by its fill amount.
class Image : public Graphic {
 public:
  const Ref<Sprite>& sprite() const { return sprite_; }
  void SetSprite(const Ref<Sprite>& sprite) { sprite_ = sprite; }
  // Sizes the element to its sprite's pixel size at the canvas's 100 pixels per unit, the
  // anchors brought together; nothing without a sprite or a rect transform.
  void SetNativeSize();
  // Between 0 and 1; values outside are clamped.
  float fillAmount() const { return fill_amount_; }
  void SetFillAmount(float amount);

 private:
  Ref<Sprite> sprite_;
  float fill_amount_ = 1.0f;
};

// A UI element that shows a texture as it is, without a sprite's borders or fill: the part of
// the texture given by its uv rectangle (texture fractions).
class RawImage : public Graphic {
 public:
  const Ref<Texture>& texture() const { return texture_; }
  void SetTexture(const Ref<Texture>& texture) { texture_ = texture; }
  const Rect& uvRect() const { return uv_rect_; }
  void SetUvRect(const Rect& rect) { uv_rect_ = rect; }

 private:
  Ref<Texture> texture_;
  Rect uv_rect_{0.0f, 0.0f, 1.0f, 1.0f};
};

// Registers the UI components and the camera with the type registry and makes them addable, so
// scene files and templates can name them ("rt.Canvas", "rt.CanvasScaler", "rt.CanvasGroup",
// "rt.GraphicRaycaster", "rt.Text", "rt.Image", "rt.RawImage", "rt.RectTransform", "rt.Button",
// "rt.EventSystem", "rt.EventTrigger", "rt.Slider", "rt.Scrollbar", "rt.InputField", "rt.Mask",
// "rt.ContentSizeFitter", "rt.Shadow", "rt.Outline", "rt.Camera"). Safe to call more than once.
void RegisterUiTypes();

}  // namespace rt
