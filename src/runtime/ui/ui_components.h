#pragma once

#include <string>

#include "runtime/assets/texture.h"
#include "runtime/core/behaviour.h"
#include "runtime/math/color.h"

namespace rt {

// The root of a tree of UI elements.
class Canvas : public Behaviour {};

// A UI label: the text it shows and its colour.
class Text : public Behaviour {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }

 private:
  std::string text_;
  Color color_ = Color::white();
};

// A UI image; a filled image shows the part of itself given by its fill amount.
class Image : public Behaviour {
 public:
  // Between 0 and 1; values outside are clamped.
  float fillAmount() const { return fill_amount_; }
  void SetFillAmount(float amount);
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }

 private:
  float fill_amount_ = 1.0f;
  Color color_ = Color::white();
};

// A UI element that shows a texture as it is, without a sprite's borders or fill.
class RawImage : public Behaviour {
 public:
  const Ref<Texture>& texture() const { return texture_; }
  void SetTexture(const Ref<Texture>& texture) { texture_ = texture; }
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }

 private:
  Color color_ = Color::white();
  Ref<Texture> texture_;
};

// Registers the UI components with the type registry and makes them addable, so scene files
// and templates can name them ("rt.Canvas", "rt.Text", "rt.Image", "rt.RawImage",
// "rt.RectTransform", "rt.Button"). Safe to call more than once.
void RegisterUiTypes();

}  // namespace rt
