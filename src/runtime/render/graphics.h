#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/assets/material.h"
#include "runtime/assets/texture.h"
#include "runtime/math/color.h"
#include "runtime/math/matrix4x4.h"
#include "runtime/render/render_texture.h"

namespace rt {

// Read access to the RGBA8 pixels of a CPU texture or a render texture.
struct TexturePixels {
  const Color32* data = nullptr;
  int width = 0;
  int height = 0;

  // Those of a Texture2D or a RenderTexture; empty (data null) for anything else or none.
  static TexturePixels Of(const Texture* texture);
  explicit operator bool() const { return data != nullptr; }
};

// What a shader does when a blit draws through it, on the CPU: reads the source's pixels and the
// material's properties and writes the target's pixels.
using BlitPass = std::function<void(const TexturePixels& source, RenderTexture& target,
                                    const Material& material)>;

// Blits: copies of a texture into a render texture, plain or through a material whose shader
// has a registered pass. Main thread only.
class Graphics {
 public:
  // The source scaled over the whole target (nearest pixel). A missing source or target does
  // nothing.
  static void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& target);
  // The same from pixels (nothing for empty ones), for passes that draw the source unchanged.
  static void Copy(const TexturePixels& source, RenderTexture& target);
  // Sets the material's "_MainTex" to the source and runs its shader's pass. A missing target
  // or material does nothing; a shader without a pass logs an error and draws nothing.
  static void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& target,
                   const Ref<Material>& material);
  // The same through the shader's pass of that number; the three-argument form draws with
  // pass 0.
  static void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& target,
                   const Ref<Material>& material, int pass);

  // The matrix the drawing passes use for m, as the platform's GPU wants it when drawing into a
  // texture. The passes here rasterise in the engine's own clip space (y up, like the textures'
  // rows), so it is m itself.
  static Matrix4x4 GetGPUProjectionMatrix(const Matrix4x4& m, bool renderIntoTexture);

  // The passes of a shader name by number (0 without one); registering a name and number again
  // replaces that pass. The built-in pass of
  // "Hidden/RuntimeTextureAtlas/DrawTexture" draws the source into the part of the target that
  // the matrix "_ImageMVP" maps the unit square onto, leaving the rest as it was.
  static void RegisterPass(std::string shaderName, BlitPass pass);
  static void RegisterPass(std::string shaderName, int number, BlitPass pass);
  static const BlitPass* FindPass(std::string_view shaderName, int number = 0);

  Graphics() = delete;
};

}  // namespace rt
