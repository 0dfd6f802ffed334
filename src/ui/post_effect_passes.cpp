/*
 * Supplies CPU passes for the effect shaders. Register makes the shader names known and ties a
 * function to each; that function gets the source pixels, the target and the material whose
 * properties steer the result. Gray and GaussianBlur compute each pixel themselves and leave the
 * target untouched when its size differs from the source's, while PassThrough leaves the work to
 * Graphics::Copy. The passes keep no state between calls.
 */
#include "ui/post_effect_passes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/assets/shader.h"
#include "ui/blur_effect.h"
#include "ui/circle_wipe.h"
#include "ui/circle_wipe_circle.h"
#include "ui/dissolve_wipe.h"
#include "ui/distort_effect.h"
#include "ui/dream_effect.h"
#include "ui/gray_effect.h"
#include "ui/line_effect.h"

namespace XEffect::tools {
namespace {

// The taps' weights (0.4026, 0.2442, 0.0545) in 16-bit fixed point.
constexpr int kWeightShift = 16;
// Indexed by a tap's distance from the centre. Over the five taps they add up to 65537, one above
// 1.0 in this format, yet a flat area keeps its value: 255 sums to 16711935, which rounds and
// shifts back to 255.
constexpr int kWeights[3] = {26385, 16004, 3572};

// Rounds to nearest before clamping, so 254.6 becomes 255 where a plain cast would give 254.
std::uint8_t ToByte(float value) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

void PostEffectPasses::Gray(const rt::TexturePixels& source, rt::RenderTexture& target,
                            const rt::Material& material) {
  // The loop reads the source at the target's indices, so a smaller source would be read past its
  // end.
  if (!source || source.width != target.width() || source.height != target.height()) return;
  const float amount = std::clamp(material.GetFloat("_Value"), 0.0f, 1.0f);
  auto& out = target.pixels();
  const std::size_t count = out.size();
  for (std::size_t i = 0; i < count; ++i) {
    const rt::Color32 in = source.data[i];
    // Pure red (255, 0, 0) has luminance 76.245: an amount of 1 gives (76, 76, 76), an amount of
    // 0.5 gives (166, 38, 38).
    const float luminance = 0.299f * in.r + 0.587f * in.g + 0.114f * in.b;
    out[i] = rt::Color32(ToByte(in.r + (luminance - in.r) * amount),
                         ToByte(in.g + (luminance - in.g) * amount),
                         ToByte(in.b + (luminance - in.b) * amount), in.a);
  }
}

void PostEffectPasses::GaussianBlur(const rt::TexturePixels& source, rt::RenderTexture& target,
                                    const rt::Material& material) {
  if (!source || source.width != target.width() || source.height != target.height()) return;
  const rt::Vector4 offsets = material.GetVector("_offsets");
  const float percent = material.GetFloat("_percent");
  // The step is rounded to whole pixels: an offset of 3 at 0.5 percent-value gives 2, so the taps
  // lie at -4, -2, 0, 2 and 4. When both steps round to 0, all taps hit the same pixel and the
  // image comes out unchanged.
  const int dx = static_cast<int>(std::lround(offsets.x * percent));
  const int dy = static_cast<int>(std::lround(offsets.y * percent));
  const int width = source.width;
  const int height = source.height;
  auto& out = target.pixels();
  // Neighbours are read from the source while the target is being written, so the two must not
  // share pixels.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (int tap = -2; tap <= 2; ++tap) {
        // Taps beyond the border repeat the edge pixel, which keeps the full weight in the sum and
        // the borders from darkening.
        const int sx = std::clamp(x + tap * dx, 0, width - 1);
        const int sy = std::clamp(y + tap * dy, 0, height - 1);
        const rt::Color32 in = source.data[static_cast<std::size_t>(sy) * width + sx];
        const int weight = kWeights[std::abs(tap)];
        sum[0] += weight * in.r;
        sum[1] += weight * in.g;
        sum[2] += weight * in.b;
        sum[3] += weight * in.a;
      }
      constexpr int half = 1 << (kWeightShift - 1);
      const auto channel = [](int value) {
        return static_cast<std::uint8_t>(std::min((value + half) >> kWeightShift, 255));
      };
      out[static_cast<std::size_t>(y) * width + x] =
          rt::Color32(channel(sum[0]), channel(sum[1]), channel(sum[2]), channel(sum[3]));
    }
  }
}

void PostEffectPasses::PassThrough(const rt::TexturePixels& source, rt::RenderTexture& target,
                                   const rt::Material& /*material*/) {
  rt::Graphics::Copy(source, target);
}

void PostEffectPasses::Register() {
  rt::Shader::Register(CircleWipe::ShaderName);
  rt::Shader::Register(CircleWipeCircle::ShaderName);
  rt::Shader::Register(DissolveWipe::ShaderName);
  rt::Shader::Register(DistortEffect::ShaderName);
  rt::Shader::Register(DreamEffect::ShaderName);
  rt::Shader::Register(GrayEffect::ShaderName);
  rt::Shader::Register(LineEffect::ShaderName);
  rt::Shader::Register(BlurEffect::ShaderName);
  for (const char* name : {CircleWipe::ShaderName, CircleWipeCircle::ShaderName,
                           DissolveWipe::ShaderName, DistortEffect::ShaderName,
                           LineEffect::ShaderName}) {
    rt::Graphics::RegisterPass(name, &PassThrough);
  }
  // This shader's passes are registered by index, 0 and 1, unlike the others, which give none.
  rt::Graphics::RegisterPass(DreamEffect::ShaderName, 0, &PassThrough);
  rt::Graphics::RegisterPass(DreamEffect::ShaderName, 1, &PassThrough);
  rt::Graphics::RegisterPass(GrayEffect::ShaderName, &Gray);
  rt::Graphics::RegisterPass(BlurEffect::ShaderName, &GaussianBlur);
}

}  // namespace XEffect::tools
