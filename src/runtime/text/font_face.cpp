/*
 * Loads a font from memory and serves glyph metrics per pixel size and style. FontFace owns one
 * FreeType face and a list of SizedFace caches; each cache fills itself through the owner on a
 * miss. Since all caches share that one face, and a face has one current size, a cache must call
 * SelectSize before it reads anything from it.
 */
#include "runtime/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>

namespace rt {
namespace {

// FreeType gives these metrics in 1/64 pixel, so 832 becomes 13 pixels.
constexpr float k26Dot6 = 1.0f / 64.0f;

bool IsControl(char32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
}

}  // namespace

struct FontFace::FreeType {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face belongs to the library, so it is closed first.
  ~FreeType() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

std::unique_ptr<FontFace> FontFace::Load(std::string bytes) {
  std::unique_ptr<FontFace> font(new FontFace(std::move(bytes)));
  if (!font->Open()) return nullptr;
  return font;
}

FontFace::FontFace(std::string bytes)
    : bytes_(std::move(bytes)), freetype_(std::make_unique<FreeType>()) {}

bool FontFace::Open() {
  if (FT_Init_FreeType(&freetype_->library) != 0) {
    freetype_->library = nullptr;
    return false;
  }
  // The face reads bytes_ in place for its whole life.
  if (FT_New_Memory_Face(freetype_->library, reinterpret_cast<const FT_Byte*>(bytes_.data()),
                         static_cast<FT_Long>(bytes_.size()), 0, &freetype_->face) != 0) {
    freetype_->face = nullptr;
    return false;
  }
  // Bitmap-only fonts are refused, as they cannot be measured at arbitrary sizes.
  if (!FT_IS_SCALABLE(freetype_->face)) return false;
  if (freetype_->face->family_name) family_name_ = freetype_->face->family_name;
  return true;
}

// Defined here, where FreeType is a complete type. Members are destroyed in reverse order, so the
// face closes before bytes_, which it reads, is freed.
FontFace::~FontFace() = default;

bool FontFace::SelectSize(int pixelSize) const {
  // The initial 0 matches no request, because AtSize raises sizes to at least 1.
  if (selected_size_ == pixelSize) return true;
  if (FT_Set_Pixel_Sizes(freetype_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
  selected_size_ = pixelSize;
  return true;
}

SizedFace& FontFace::AtSize(int pixelSize, FontStyle style) {
  pixelSize = std::max(pixelSize, 1);
  for (auto& sized : sizes_)
    if (sized->pixel_size_ == pixelSize && sized->style_ == style) return *sized;
  // Each SizedFace is held by pointer, so references handed out earlier survive the vector's
  // growth.
  sizes_.push_back(std::unique_ptr<SizedFace>(new SizedFace(*this, pixelSize, style)));
  return *sizes_.back();
}

SizedFace::SizedFace(FontFace& owner, int pixelSize, FontStyle style)
    : owner_(owner), pixel_size_(pixelSize), style_(style) {
  // If the font refuses the size, ascender and line height stay 0.
  if (!owner_.SelectSize(pixelSize)) return;
  const FT_Size_Metrics& metrics = owner_.freetype_->face->size->metrics;
  ascender_ = static_cast<float>(metrics.ascender) * k26Dot6;
  line_height_ = static_cast<float>(metrics.height) * k26Dot6;
}

void SizedFace::LoadDirect(char32_t codePoint) {
  direct_[codePoint] = Load(codePoint);
  direct_loaded_[codePoint] = true;
}

const GlyphMetrics& SizedFace::GlyphOutsideDirect(char32_t codePoint) {
  auto found = others_.find(codePoint);
  if (found != others_.end()) return found->second;
  // References to unordered_map elements survive rehashing, so a returned glyph stays valid as
  // more are added.
  return others_.emplace(codePoint, Load(codePoint)).first->second;
}

GlyphMetrics SizedFace::Load(char32_t codePoint) const {
  if (IsControl(codePoint) || !owner_.SelectSize(pixel_size_)) return {};
  FT_Face face = owner_.freetype_->face;
  FT_UInt index = FT_Get_Char_Index(face, codePoint);
  // A code point the font lacks has index 0, which loads the missing-glyph box. Embedded bitmaps
  // are skipped so that the slot holds an outline for the style steps below.
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return {};
  FT_GlyphSlot slot = face->glyph;
  if (style_ == FontStyle::Bold || style_ == FontStyle::BoldAndItalic) FT_GlyphSlot_Embolden(slot);
  if (style_ == FontStyle::Italic || style_ == FontStyle::BoldAndItalic) FT_GlyphSlot_Oblique(slot);
  const FT_Glyph_Metrics& m = slot->metrics;
  return {static_cast<float>(slot->advance.x) * k26Dot6,
          static_cast<float>(m.horiBearingX) * k26Dot6,
          static_cast<float>(m.horiBearingY) * k26Dot6, static_cast<float>(m.width) * k26Dot6,
          static_cast<float>(m.height) * k26Dot6};
}

}  // namespace rt
