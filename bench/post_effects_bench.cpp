// The blur pass over a 512x512 render texture (one vertical and one horizontal 5-tap pass), beside
// a plain separable box blur with the same loop structure as the floor.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>

#include "runtime/assets/material.h"
#include "runtime/assets/shader.h"
#include "runtime/render/render_texture.h"
#include "ui/blur_effect.h"
#include "ui/post_effect_passes.h"

namespace {

constexpr int kSide = 512;

// The seed is fixed, so both benchmarks blur identical pixels. Each 32-bit draw supplies red,
// green and blue from its three low bytes; alpha is opaque.
std::shared_ptr<rt::RenderTexture> Noise() {
  auto texture = std::make_shared<rt::RenderTexture>(kSide, kSide, 0);
  std::mt19937 random(7);
  for (auto& pixel : texture->pixels()) {
    const auto value = static_cast<std::uint32_t>(random());
    pixel = rt::Color32(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff, 255);
  }
  return texture;
}

// One pass along the axis given by (dx, dy). Source and target must be different textures of kSide
// x kSide, since later pixels still read neighbours that an in-place pass would have overwritten.
void BoxPass(const rt::RenderTexture& source, rt::RenderTexture& target, int dx, int dy) {
  const auto* in = source.pixels().data();
  auto& out = target.pixels();
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (int tap = -2; tap <= 2; ++tap) {
        // Taps beyond the border repeat the edge pixel: at x = 0 a horizontal pass reads columns
        // 0, 0, 0, 1, 2. The divisor can therefore stay 5 everywhere.
        const int sx = std::clamp(x + tap * dx, 0, kSide - 1);
        const int sy = std::clamp(y + tap * dy, 0, kSide - 1);
        const rt::Color32 c = in[static_cast<std::size_t>(sy) * kSide + sx];
        sum[0] += c.r;
        sum[1] += c.g;
        sum[2] += c.b;
        sum[3] += c.a;
      }
      // The largest sum is 5 * 255 = 1275, which divides back to 255, so the narrowing never
      // wraps. Fractions are dropped.
      out[static_cast<std::size_t>(y) * kSide + x] =
          rt::Color32(static_cast<std::uint8_t>(sum[0] / 5), static_cast<std::uint8_t>(sum[1] / 5),
                      static_cast<std::uint8_t>(sum[2] / 5), static_cast<std::uint8_t>(sum[3] / 5));
    }
  }
}

void SetBytes(benchmark::State& state) {
  // Two passes of four bytes per pixel: 2 * 512 * 512 * 4 = 2,097,152 bytes per iteration.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * kSide * kSide * 4);
}

void BM_GaussianBlurPass(benchmark::State& state) {
  auto source = Noise();
  rt::RenderTexture middle(kSide, kSide, 0);
  rt::RenderTexture target(kSide, kSide, 0);
  rt::Material material(rt::Shader::Register(XEffect::tools::BlurEffect::ShaderName));
  material.SetFloat("_percent", 1.0f);
  for (auto _ : state) {
    // Must be set inside the loop, because the material still holds the horizontal offsets from
    // the previous iteration.
    material.SetVector("_offsets", rt::Vector4(0, 1, 0, 0));
    XEffect::tools::PostEffectPasses::GaussianBlur(rt::TexturePixels::Of(source.get()), middle,
                                                   material);
    material.SetVector("_offsets", rt::Vector4(1, 0, 0, 0));
    // Reads what the vertical pass just wrote to middle, so the two calls cannot be reordered
    // without changing the offsets too.
    XEffect::tools::PostEffectPasses::GaussianBlur(rt::TexturePixels::Of(&middle), target,
                                                   material);
    benchmark::DoNotOptimize(target.pixels().data());
  }
  SetBytes(state);
}
BENCHMARK(BM_GaussianBlurPass)->Unit(benchmark::kMillisecond);

void BM_BoxBlurFloor(benchmark::State& state) {
  auto source = Noise();
  rt::RenderTexture middle(kSide, kSide, 0);
  rt::RenderTexture target(kSide, kSide, 0);
  for (auto _ : state) {
    BoxPass(*source, middle, 0, 1);
    BoxPass(middle, target, 1, 0);
    benchmark::DoNotOptimize(target.pixels().data());
  }
  SetBytes(state);
}
BENCHMARK(BM_BoxBlurFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
