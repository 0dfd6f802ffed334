#pragma once

#include <map>
#include <memory>
#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/math/rect_int.h"
#include "runtime/render/render_texture.h"
#include "ui/texture_atlas.h"

// Owns the runtime texture atlases by name; one per run, on the scene object
// "TextureAtlasManager".
class TextureAtlasManager : public rt::Behaviour {
 public:
  // The stored instance, else the scene's manager, else a new one on the object
  // "TextureAtlasManager" (found by name or made).
  static rt::Ref<TextureAtlasManager> Instance();

  // GetAtlas(atlasName, maxAtlasSize)->NewSubTexture(...); nothing when there is no atlas.
  void NewSubTexture(SubTextureAgent* agent, const rt::Ref<rt::Texture>& texture, int width,
                     int height, const std::string& atlasName, int maxAtlasSize,
                     const TextureAtlas::OnSuccess& onSuccess);
  // The atlas of that name, made on first request with that size (later sizes are ignored). A
  // size below 1 for a new atlas logs an error and gives null.
  std::shared_ptr<TextureAtlas> GetAtlas(const std::string& name, int maxAtlasSize);

  rt::RenderTextureFormat textureFormat = rt::RenderTextureFormat::Default;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::map<std::string, std::shared_ptr<TextureAtlas>> _textureAtlasDic;
};
