/*
 * Requests a region for a texture from the atlas manager and keeps track of the one it gets.
 * PackTexture releases the old region, and the manager's callback records the new atlas and
 * position; AtlasUvRect turns these into texture coordinates. The atlas is held weakly, so the
 * agent does not keep it alive.
 */
#include "ui/sub_texture_agent.h"

#include "ui/texture_atlas.h"
#include "ui/texture_atlas_manager.h"

SubTextureAgent::~SubTextureAgent() { Release(); }

void SubTextureAgent::OnDestroy() { Release(); }

// Can run repeatedly, as it does from OnDestroy and then the destructor: after the reset there is
// no atlas left to release from.
void SubTextureAgent::Release() {
  if (std::shared_ptr<TextureAtlas> atlas = textureAtlas_.lock()) atlas->ReleaseSubTexture(this);
  textureAtlas_.reset();
}

void SubTextureAgent::PackTexture(const rt::Ref<rt::Texture>& texture, const std::string& atlasName,
                                  int maxAtlasSize) {
  if (!texture) {
    rt::Object::Destroy(rt::Ref<rt::Object>(this));
    return;
  }
  BeforePackTexture(texture);
  const int width = texture->width();
  const int height = texture->height();
  Release();
  rt::Ref<TextureAtlasManager> manager = TextureAtlasManager::Instance();
  rt::Ref<SubTextureAgent> self(this);
  manager->NewSubTexture(this, texture, width, height, atlasName, maxAtlasSize,
                         [this, self, texture](TextureAtlas& atlas, const rt::RectInt& position) {
                           // The region is recorded before AfterPackTexture, so that an override
                           // can already use AtlasUvRect.
                           textureAtlas_ = atlas.weak_from_this();
                           position_ = position;
                           AfterPackTexture(texture);
                         });
  texture_ = texture;
}

rt::Rect SubTextureAgent::AtlasUvRect() const {
  std::shared_ptr<TextureAtlas> atlas = textureAtlas_.lock();
  // Without an atlas the component shows its own texture, so the rectangle covers all of it.
  // Otherwise, a 128 by 64 region at (256, 0) in a 1024 by 512 atlas gives (0.25, 0, 0.125,
  // 0.125).
  if (!atlas) return {0.0f, 0.0f, 1.0f, 1.0f};
  const float W = static_cast<float>(atlas->RT()->width());
  const float H = static_cast<float>(atlas->RT()->height());
  return {static_cast<float>(position_.x) / W, static_cast<float>(position_.y) / H,
          static_cast<float>(position_.width) / W, static_cast<float>(position_.height) / H};
}
