// The runtime texture atlas: packing and drawing 500 textures of 16 to 256 pixels a side into
// 2048 x 2048 atlases (time per texture), and the draw pass's blit throughput beside memcpy of
// the same bytes (the physical floor), in the same run.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "checked_main.h"
#include "runtime/render/render_texture.h"
#include "ui/sub_texture_agent.h"
#include "ui/texture_atlas.h"
#include "ui/texture_util.h"

namespace {

constexpr int kTextures = 500;
constexpr int kSide = 2048;

// An agent on no object: the atlas only tells agents apart.
class BenchAgent final : public SubTextureAgent {
 public:
  rt::Vector2Int GetSize() override { return {}; }
};

// Holds an index rather than a pointer, so it stays valid while the atlas vector grows.
struct Placed {
  std::size_t atlas;
  rt::RectInt region;
};

// 500 textures of random sides 16..256 with opaque pixels, from one fixed seed.
const std::vector<std::shared_ptr<rt::Texture2D>>& Textures() {
  // Built on the first call and kept, so the benchmarks in one run all work on identical textures.
  static const std::vector<std::shared_ptr<rt::Texture2D>> textures = [] {
    // The seed fixes the generator's sequence, but the standard leaves the distribution's
    // algorithm to the library, so sides can differ between standard libraries.
    std::mt19937 random(500);
    std::uniform_int_distribution<int> side(16, 256);
    std::vector<std::shared_ptr<rt::Texture2D>> made;
    for (int i = 0; i < kTextures; ++i) {
      auto texture = std::make_shared<rt::Texture2D>(side(random), side(random));
      // Red carries the index modulo 256: texture 0 has red 0, texture 300 has red 44.
      // BM_AtlasDrawBlit relies on texture 0 having red 0 and alpha 255.
      std::vector<rt::Color32> pixels(texture->GetPixels32().size(),
                                      rt::Color32(static_cast<std::uint8_t>(i), 1, 2, 255));
      texture->SetPixels32(std::move(pixels));
      made.push_back(texture);
    }
    return made;
  }();
  return textures;
}

std::int64_t TextureBytes() {
  std::int64_t bytes = 0;
  // Four bytes per pixel, with the width widened first so the product is computed in 64 bits.
  // Sides average 136, so expect roughly 500 * 136 * 136 * 4, about 37 MB.
  for (const auto& t : Textures()) bytes += std::int64_t{t->width()} * t->height() * 4;
  return bytes;
}

// Packs every texture into the first atlas with room, opening atlases as needed.
std::vector<Placed> PackAll(std::vector<std::shared_ptr<TextureAtlas>>& atlases,
                            std::vector<std::shared_ptr<BenchAgent>>& agents) {
  std::vector<Placed> placed;
  for (std::size_t i = 0; i < Textures().size(); ++i) {
    const auto& texture = Textures()[i];
    bool done = false;
    // Each texture starts again at atlas 0, so a small one can still fill a gap left in an early
    // atlas. An atlas that doesn't run the callback counts as full for this texture and the next
    // is tried. The loop ends only when some atlas accepts, so sides must stay within kSide.
    for (std::size_t a = 0; !done; ++a) {
      if (a == atlases.size()) {
        atlases.push_back(std::make_shared<TextureAtlas>(kSide, rt::RenderTextureFormat::Default,
                                                         "bench" + std::to_string(a)));
      }
      // The callback captures locals by reference and sets the flag the loop tests, so it must run
      // before this call returns. Entries are added in texture order, which is why placed[i]
      // belongs to Textures()[i].
      atlases[a]->NewSubTexture(agents[i].get(), rt::Ref<rt::Texture>(texture), texture->width(),
                                texture->height(), [&](TextureAtlas&, const rt::RectInt& region) {
                                  placed.push_back({a, region});
                                  done = true;
                                });
    }
  }
  return placed;
}

// One separate agent per texture, since PackAll indexes agents by texture number.
std::vector<std::shared_ptr<BenchAgent>> Agents() {
  std::vector<std::shared_ptr<BenchAgent>> agents;
  for (int i = 0; i < kTextures; ++i) agents.push_back(std::make_shared<BenchAgent>());
  return agents;
}

void BM_AtlasPackAndDraw(benchmark::State& state) {
  auto agents = Agents();
  std::size_t atlas_count = 0;
  for (auto _ : state) {
    // Creating the four atlases is kept out of the timing. Should the textures need a fifth,
    // PackAll opens it while the clock runs.
    state.PauseTiming();
    std::vector<std::shared_ptr<TextureAtlas>> atlases;
    atlases.reserve(8);
    for (int a = 0; a < 4; ++a) {
      atlases.push_back(std::make_shared<TextureAtlas>(kSide, rt::RenderTextureFormat::Default,
                                                       "bench" + std::to_string(a)));
    }
    state.ResumeTiming();
    const std::vector<Placed> placed = PackAll(atlases, agents);
    atlas_count = atlases.size();
    // Also catches a callback that ran more than once for a texture.
    if (placed.size() != Textures().size()) bench::Fail(state, "a texture found no atlas");
    state.PauseTiming();
    // Cleared while the timer is paused; otherwise the vector would release the atlases at the end
    // of the scope, with the clock running.
    atlases.clear();
    state.ResumeTiming();
  }
  // A plain rate isn't scaled by iterations, so they are multiplied in here. An iteration of 10 ms
  // gives 10 ms / 500 = 20 us per texture.
  state.counters["per_texture"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kTextures,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["atlases"] = static_cast<double>(atlas_count);
}
BENCHMARK(BM_AtlasPackAndDraw)->Unit(benchmark::kMillisecond);

// The draw pass alone: every texture blitted into its packed region.
void BM_AtlasDrawBlit(benchmark::State& state) {
  std::vector<std::shared_ptr<TextureAtlas>> atlases;
  auto agents = Agents();
  // Packing starts from no atlases and finishes before the loop, so only the blits are timed.
  // Later passes overwrite the same regions.
  const std::vector<Placed> placed = PackAll(atlases, agents);
  for (auto _ : state) {
    for (std::size_t i = 0; i < placed.size(); ++i) {
      TextureUtil::DrawTexture(rt::Ref<rt::Texture>(Textures()[i]), atlases[placed[i].atlas]->RT(),
                               placed[i].region);
    }
    // Makes the compiler treat the written pixels as observed, so the blits can't be dropped.
    benchmark::ClobberMemory();
  }
  const rt::Ref<rt::RenderTexture> first = atlases[placed[0].atlas]->RT();
  // Samples one corner pixel of texture 0's region and compares it with the colour Textures() gave
  // it.
  const rt::Color32 got = first->GetPixel(placed[0].region.x, placed[0].region.y);
  if (got.r != 0 || got.a != 255) bench::Fail(state, "the first texture is not in its region");
  state.SetBytesProcessed(state.iterations() * TextureBytes());
}
BENCHMARK(BM_AtlasDrawBlit)->Unit(benchmark::kMillisecond);

// The floor: memcpy of each texture's pixels, whole, into a buffer as large as the atlases.
void BM_MemcpySameBytes(benchmark::State& state) {
  std::vector<std::shared_ptr<TextureAtlas>> atlases;
  auto agents = Agents();
  // Run only for the number of atlases it opens, which sizes the target; the placements are
  // discarded.
  PackAll(atlases, agents);
  std::vector<rt::Color32> target(atlases.size() * kSide * kSide);
  for (auto _ : state) {
    // Restarts at the front each pass and lays the textures end to end. They fit because the same
    // pixels found room in that many atlases.
    std::size_t at = 0;
    for (const auto& texture : Textures()) {
      const auto& pixels = texture->GetPixels32();
      std::memcpy(target.data() + at, pixels.data(), pixels.size() * sizeof(rt::Color32));
      at += pixels.size();
    }
    benchmark::ClobberMemory();
  }
  // The same byte count as BM_AtlasDrawBlit, so the two throughputs compare directly.
  state.SetBytesProcessed(state.iterations() * TextureBytes());
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

CHECKED_BENCHMARK_MAIN();
