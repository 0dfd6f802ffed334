#pragma once

#include "runtime/render/graphics.h"

namespace XEffect::tools {

// The CPU passes of the effect shaders whose results are read back from pixels.
struct PostEffectPasses {
  // "WendMoor/GrayEffect": each pixel moves towards its luminance by "_Value" (0..1).
  static void Gray(const rt::TexturePixels& source, rt::RenderTexture& target,
                   const rt::Material& material);
  // "WendMoor/GaussianBlur": a 5-tap Gaussian along "_offsets" (x, y) in source pixels, scaled
  // by "_percent"; edges clamp. Source and target of the same size.
  static void GaussianBlur(const rt::TexturePixels& source, rt::RenderTexture& target,
                           const rt::Material& material);
  // The stand-in of the shaders whose look is not read back (wipes, dissolve, distortion, dream,
  // line): the source scaled over the target (nearest pixel), so the image goes on unchanged.
  static void PassThrough(const rt::TexturePixels& source, rt::RenderTexture& target,
                          const rt::Material& material);
  // Adds the effect shaders to the build's set with their passes.
  static void Register();

  PostEffectPasses() = delete;
};

}  // namespace XEffect::tools
