#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/assets/texture.h"
#include "runtime/math/color.h"

namespace rt {

// Pixel formats of render textures. This runtime draws RGBA8 pixels, so ARGB32 (and Default,
// which is it) are the formats it supports.
enum class RenderTextureFormat { ARGB32, Depth, ARGBHalf, RGB565, Default };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

// A texture that blits draw into: RGBA8 pixels, pixel (0, 0) bottom-left, rows bottom first,
// transparent black when made. The depth buffer's bits are kept as a setting; nothing here
// tests depth.
class RenderTexture final : public Texture {
 public:
  static constexpr int kMaxSize = 16384;

  // Throws std::invalid_argument for a side outside 1..kMaxSize or a depth other than 0, 16,
  // 24 or 32.
  RenderTexture(int width, int height, int depth,
                RenderTextureFormat format = RenderTextureFormat::Default, std::string name = {});

  // Whether a size and depth can make a render texture (the constructor's checks).
  static bool IsValidSize(int width, int height, int depth);
  static bool SupportsRenderTextureFormat(RenderTextureFormat format);

  int depth() const { return depth_; }
  RenderTextureFormat format() const { return format_; }
  FilterMode filterMode() const { return filter_mode_; }
  void SetFilterMode(FilterMode mode) { filter_mode_ = mode; }
  TextureWrapMode wrapMode() const { return wrap_mode_; }
  void SetWrapMode(TextureWrapMode mode) { wrap_mode_ = mode; }
  bool useMipMap() const { return use_mip_map_; }
  void SetUseMipMap(bool value) { use_mip_map_ = value; }

  // Coordinates outside the texture are clamped to its edge.
  Color32 GetPixel(int x, int y) const;
  std::vector<Color32>& pixels() { return pixels_; }
  const std::vector<Color32>& pixels() const { return pixels_; }
  // Every pixel becomes color.
  void Clear(const Color& color);

  // A render texture from the temporary pool: a released one of the same size, depth and
  // format when there is one (its pixels as they were left), else a new one. A size or depth
  // the constructor refuses logs an error and gives none.
  static Ref<RenderTexture> GetTemporary(int width, int height, int depthBuffer = 0,
                                         RenderTextureFormat format = RenderTextureFormat::Default);
  // Gives a temporary back to the pool. Releasing it again, or none, does nothing; a render
  // texture the pool did not hand out logs an error and stays as it is.
  static void ReleaseTemporary(const Ref<RenderTexture>& texture);
  // Temporaries handed out and not yet released; released ones waiting for reuse.
  static int TemporariesInUse();
  static int TemporariesFree();
  // Destroys the free temporaries.
  static void ReleaseFreeTemporaries();

 private:
  std::vector<Color32> pixels_;
  int depth_;
  RenderTextureFormat format_;
  FilterMode filter_mode_ = FilterMode::Bilinear;
  TextureWrapMode wrap_mode_ = TextureWrapMode::Repeat;
  bool use_mip_map_ = false;
};

}  // namespace rt
