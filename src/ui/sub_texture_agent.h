#pragma once

#include <memory>
#include <string>

#include "runtime/assets/texture.h"
#include "runtime/core/behaviour.h"
#include "runtime/math/rect.h"
#include "runtime/math/rect_int.h"
#include "runtime/math/vector2_int.h"

class TextureAtlas;

// Packs the texture its object's component shows into a named atlas and points the component
// at its region. Holds at most one region; packing again lets the old one go first.
class SubTextureAgent : public rt::Behaviour {
 public:
  ~SubTextureAgent() override;

  // Without a texture the agent destroys itself. When the atlas has no room the component goes
  // on showing the texture itself.
  void PackTexture(const rt::Ref<rt::Texture>& texture, const std::string& atlasName,
                   int maxAtlasSize);

  virtual rt::Vector2Int GetSize() = 0;
  virtual void BeforePackTexture(const rt::Ref<rt::Texture>& /*texture*/) {}
  virtual void AfterPackTexture(const rt::Ref<rt::Texture>& /*texture*/) {}

  // The atlas holding its region, or null.
  std::shared_ptr<TextureAtlas> textureAtlas() const { return textureAtlas_.lock(); }
  const rt::Ref<rt::Texture>& texture() const { return texture_; }
  const rt::RectInt& position() const { return position_; }

 protected:
  void OnDestroy() override;
  // The region's texture rectangle in the atlas: (x/W, y/H, w/W, h/H).
  rt::Rect AtlasUvRect() const;

 private:
  void Release();

  std::weak_ptr<TextureAtlas> textureAtlas_;
  rt::Ref<rt::Texture> texture_;
  rt::RectInt position_;
};
