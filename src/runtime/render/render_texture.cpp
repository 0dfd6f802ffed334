/*
 * Checks and fills render textures and runs one process-wide pool of temporary ones. GetTemporary
 * takes a matching texture from the free list or makes a new one, records it in in_use and hands
 * out a Ref; ReleaseTemporary moves it back to free. The pool keeps its own shared_ptr to each
 * texture, so one can wait there for reuse until ReleaseFreeTemporaries destroys the free ones.
 * Nothing locks the two lists.
 */
#include "runtime/render/render_texture.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "runtime/core/debug_log.h"

namespace rt {
namespace {

// Default is turned into ARGB32 before a format is stored or compared, so a request for Default
// can reuse a texture made as ARGB32.
RenderTextureFormat Resolved(RenderTextureFormat format) {
  return format == RenderTextureFormat::Default ? RenderTextureFormat::ARGB32 : format;
}

std::string SizeText(int width, int height, int depth) {
  return std::to_string(width) + "x" + std::to_string(height) + " depth " + std::to_string(depth);
}

// The temporaries handed out and those given back, main thread only.
struct Pool {
  std::vector<std::shared_ptr<RenderTexture>> in_use;
  std::vector<std::shared_ptr<RenderTexture>> free;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

}  // namespace

bool RenderTexture::IsValidSize(int width, int height, int depth) {
  return width >= 1 && height >= 1 && width <= kMaxSize && height <= kMaxSize &&
         (depth == 0 || depth == 16 || depth == 24 || depth == 32);
}

bool RenderTexture::SupportsRenderTextureFormat(RenderTextureFormat format) {
  return Resolved(format) == RenderTextureFormat::ARGB32;
}

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format,
                             std::string name)
    : Texture(std::move(name), width, height), depth_(depth), format_(Resolved(format)) {
  // Checked before the resize below: a negative side cast to size_t would ask for an enormous
  // buffer.
  if (!IsValidSize(width, height, depth)) {
    throw std::invalid_argument("RenderTexture: size " + SizeText(width, height, depth) +
                                " is out of range");
  }
  pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

// Rows are stored one after another, so in a 4-wide texture pixel (2, 1) is element 1 * 4 + 2 = 6.
// Clamping first keeps the index inside pixels_: there (9, -3) reads pixel (3, 0).
Color32 RenderTexture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width() - 1);
  y = std::clamp(y, 0, height() - 1);
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) +
                 static_cast<std::size_t>(x)];
}

void RenderTexture::Clear(const Color& color) {
  std::fill(pixels_.begin(), pixels_.end(), Color32(color));
}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBuffer,
                                               RenderTextureFormat format) {
  if (!IsValidSize(width, height, depthBuffer)) {
    Debug::LogError("RenderTexture.GetTemporary: size " + SizeText(width, height, depthBuffer) +
                    " is out of range");
    return {};
  }
  Pool& pool = ThePool();
  // A temporary destroyed by its holder never comes back.
  std::erase_if(pool.free, [](const auto& texture) { return !Ref<RenderTexture>(texture); });
  const RenderTextureFormat wanted = Resolved(format);
  auto reusable = std::find_if(pool.free.begin(), pool.free.end(), [&](const auto& texture) {
    return texture->width() == width && texture->height() == height &&
           texture->depth() == depthBuffer && texture->format() == wanted;
  });
  std::shared_ptr<RenderTexture> texture;
  if (reusable != pool.free.end()) {
    // Copied out first, since the erase destroys the pool's element and invalidates the iterator.
    texture = *reusable;
    pool.free.erase(reusable);
  } else {
    texture = std::make_shared<RenderTexture>(
        width, height, depthBuffer, wanted,
        "TempBuffer " + std::to_string(width) + "x" + std::to_string(height));
  }
  pool.in_use.push_back(texture);
  return Ref<RenderTexture>(std::move(texture));
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
  RenderTexture* target = texture.get();
  if (!target) return;
  Pool& pool = ThePool();
  auto held = std::find_if(pool.in_use.begin(), pool.in_use.end(),
                           [target](const auto& t) { return t.get() == target; });
  if (held != pool.in_use.end()) {
    // Copied to free before the erase, which invalidates held.
    pool.free.push_back(*held);
    pool.in_use.erase(held);
    return;
  }
  // A second release finds the texture in free and stays silent; adding it again would let two
  // callers be handed the same texture.
  const bool already_free = std::any_of(pool.free.begin(), pool.free.end(),
                                        [target](const auto& t) { return t.get() == target; });
  if (!already_free) {
    Debug::LogError("RenderTexture.ReleaseTemporary: '" + target->name() +
                    "' was not got from GetTemporary");
  }
}

int RenderTexture::TemporariesInUse() { return static_cast<int>(ThePool().in_use.size()); }

int RenderTexture::TemporariesFree() { return static_cast<int>(ThePool().free.size()); }

void RenderTexture::ReleaseFreeTemporaries() {
  Pool& pool = ThePool();
  for (const auto& texture : pool.free) Object::DestroyImmediate(Ref<Object>(texture));
  pool.free.clear();
}

}  // namespace rt
