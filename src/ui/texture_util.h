#pragma once

#include "runtime/assets/material.h"
#include "runtime/assets/texture.h"
#include "runtime/math/matrix4x4.h"
#include "runtime/math/rect_int.h"
#include "runtime/render/render_texture.h"

// Draws a texture into a region of a render texture, through the shader
// "Hidden/RuntimeTextureAtlas/DrawTexture".
class TextureUtil {
 public:
  // source lands in position (x, y, width, height in target's pixels), scaled to it; the rest
  // of target is left as it was. A missing source or target does nothing; so does a missing
  // shader, looked for again on the next call.
  static void DrawTexture(const rt::Ref<rt::Texture>& source,
                          const rt::Ref<rt::RenderTexture>& target, const rt::RectInt& position);
  // The matrix that maps the unit square onto position of a W by H target, in clip space.
  static rt::Matrix4x4 RegionMatrix(int W, int H, const rt::RectInt& position);

  TextureUtil() = delete;

 private:
  // The drawing material, or none while the shader cannot be found.
  static rt::Ref<rt::Material> uploadMateral();
};
