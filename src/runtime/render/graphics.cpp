/*
 * Copies pixels into render textures on the CPU. The plain blit goes through Copy to CopyInto with
 * the whole target as its rectangle, while the material blits look up a pass by shader name and
 * number and hand it the source pixels, the target and the material. RegisterPass and FindPass
 * share one table that starts with the built-in texture pass, so another shader's pass must be
 * registered before a blit can draw through it.
 */
#include "runtime/render/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "runtime/assets/texture2d.h"
#include "runtime/core/debug_log.h"
#include "runtime/math/vector4.h"

namespace rt {
namespace {

constexpr const char* kDrawTextureShader = "Hidden/RuntimeTextureAtlas/DrawTexture";

// Copies source over the target rectangle [x0, x1) x [y0, y1), scaled to it by the nearest
// pixel, clipped to the target. Rows of equal width are copied whole; otherwise each target
// column's source column is worked out once.
void CopyInto(const TexturePixels& source, RenderTexture& target, int x0, int y0, int x1, int y1) {
  // The size is taken before clipping, so a rectangle reaching past the target keeps its scale and
  // merely loses the parts outside.
  const int width = x1 - x0;
  const int height = y1 - y0;
  if (width <= 0 || height <= 0) return;
  const int clip_x0 = std::max(x0, 0);
  const int clip_y0 = std::max(y0, 0);
  const int clip_x1 = std::min(x1, target.width());
  const int clip_y1 = std::min(y1, target.height());
  if (clip_x0 >= clip_x1 || clip_y0 >= clip_y1) return;
  Color32* out = target.pixels().data();
  const auto target_width = static_cast<std::size_t>(target.width());
  const bool same_width = width == source.width;
  std::vector<int> columns;
  if (!same_width) {
    columns.resize(static_cast<std::size_t>(clip_x1 - clip_x0));
    for (int x = clip_x0; x < clip_x1; ++x) {
      // With a source 4 wide, x0 = -2 and width = 8, target column 0 reads source column (0 + 2) *
      // 4 / 8 = 1. The product is 64-bit so that large sizes don't overflow an int.
      columns[static_cast<std::size_t>(x - clip_x0)] =
          static_cast<int>(static_cast<std::int64_t>(x - x0) * source.width / width);
    }
  }
  for (int y = clip_y0; y < clip_y1; ++y) {
    const int source_y =
        static_cast<int>(static_cast<std::int64_t>(y - y0) * source.height / height);
    const Color32* in = source.data + static_cast<std::size_t>(source_y) * source.width;
    Color32* row = out + static_cast<std::size_t>(y) * target_width + clip_x0;
    if (same_width) {
      // At equal width the columns match one to one, and clip_x0 - x0 skips those cut off on the
      // left.
      std::memcpy(row, in + (clip_x0 - x0),
                  static_cast<std::size_t>(clip_x1 - clip_x0) * sizeof(Color32));
      continue;
    }
    for (std::size_t i = 0; i < columns.size(); ++i) row[i] = in[columns[i]];
  }
}

// Where a clip-space coordinate falls on a side of `size` pixels, to the nearest pixel edge.
int ToPixel(float clip, int size) {
  // Clip -1 gives 0 and clip 1 gives size; on a side of 256 pixels, clip 0 gives 128.
  return static_cast<int>(std::lround((clip + 1.0f) * 0.5f * static_cast<float>(size)));
}

void DrawTexturePass(const TexturePixels& source, RenderTexture& target, const Material& material) {
  if (!source) return;
  const Matrix4x4 mvp = material.GetMatrix("_ImageMVP");
  // Only two opposite corners of the unit square are mapped, so the drawn area is an upright
  // rectangle whatever the matrix.
  const Vector4 low = mvp * Vector4(0.0f, 0.0f, 0.0f, 1.0f);
  const Vector4 high = mvp * Vector4(1.0f, 1.0f, 0.0f, 1.0f);
  if (low.w == 0.0f || high.w == 0.0f) return;
  const int ax = ToPixel(low.x / low.w, target.width());
  const int bx = ToPixel(high.x / high.w, target.width());
  const int ay = ToPixel(low.y / low.w, target.height());
  const int by = ToPixel(high.y / high.w, target.height());
  // A mirroring matrix swaps the corners; sorting them keeps the width and height from going
  // negative, and the image itself is not flipped.
  CopyInto(source, target, std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by));
}

// The passes of each shader by name and pass number.
std::map<std::string, std::map<int, BlitPass>, std::less<>>& Passes() {
  // The transparent comparison std::less<> lets FindPass search with a string_view without
  // building a string.
  static std::map<std::string, std::map<int, BlitPass>, std::less<>> passes{
      {kDrawTextureShader, {{0, &DrawTexturePass}}}};
  return passes;
}

}  // namespace

// The result holds a bare pointer and doesn't keep the texture alive, so use it only while the
// texture exists.
TexturePixels TexturePixels::Of(const Texture* texture) {
  if (const auto* cpu = dynamic_cast<const Texture2D*>(texture)) {
    return {cpu->GetPixels32().data(), cpu->width(), cpu->height()};
  }
  if (const auto* render = dynamic_cast<const RenderTexture*>(texture)) {
    return {render->pixels().data(), render->width(), render->height()};
  }
  return {};
}

void Graphics::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& target) {
  if (RenderTexture* out = target.get()) Copy(TexturePixels::Of(source.get()), *out);
}

void Graphics::Copy(const TexturePixels& source, RenderTexture& target) {
  if (source) CopyInto(source, target, 0, 0, target.width(), target.height());
}

void Graphics::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& target,
                    const Ref<Material>& material) {
  Blit(source, target, material, 0);
}

void Graphics::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& target,
                    const Ref<Material>& material, int pass_number) {
  RenderTexture* out = target.get();
  Material* through = material.get();
  if (!out || !through) return;
  const std::string shader = through->shader() ? through->shader()->name() : std::string();
  const BlitPass* pass = FindPass(shader, pass_number);
  if (!pass) {
    Debug::LogError("Graphics.Blit: the shader '" + shader + "' has no pass " +
                    std::to_string(pass_number) + " to draw with");
    return;
  }
  // Set before the pass runs so that the pass can read it from the material, and it stays set
  // afterwards. The pass runs even without a source and then gets empty pixels.
  through->SetTexture("_MainTex", source);
  (*pass)(TexturePixels::Of(source.get()), *out, *through);
}

Matrix4x4 Graphics::GetGPUProjectionMatrix(const Matrix4x4& m, bool /*renderIntoTexture*/) {
  return m;
}

void Graphics::RegisterPass(std::string shaderName, BlitPass pass) {
  RegisterPass(std::move(shaderName), 0, std::move(pass));
}

void Graphics::RegisterPass(std::string shaderName, int number, BlitPass pass) {
  Passes()[std::move(shaderName)].insert_or_assign(number, std::move(pass));
}

const BlitPass* Graphics::FindPass(std::string_view shaderName, int number) {
  auto found = Passes().find(shaderName);
  if (found == Passes().end()) return nullptr;
  auto numbered = found->second.find(number);
  // This points at the table's own entry, which stays in place when other passes are registered;
  // registering the same name and number changes what it points at.
  return numbered == found->second.end() ? nullptr : &numbered->second;
}

}  // namespace rt
