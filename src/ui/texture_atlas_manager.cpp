/*
 * Keeps one manager reachable from everywhere and creates atlases by name on demand. Instance,
 * Awake and OnDestroy share the reference in StoredInstance, which whichever of the first two runs
 * first fills in and OnDestroy empties. Requests for a sub-texture go through GetAtlas to the
 * atlas of that name.
 */
#include "ui/texture_atlas_manager.h"

#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"

namespace {

rt::Ref<TextureAtlasManager>& StoredInstance() {
  static rt::Ref<TextureAtlasManager> instance;
  return instance;
}

}  // namespace

rt::Ref<TextureAtlasManager> TextureAtlasManager::Instance() {
  rt::Ref<TextureAtlasManager>& _instance = StoredInstance();
  if (_instance) return _instance;
  if (auto found = rt::Object::FindObjectOfType<TextureAtlasManager>()) {
    _instance = found.Weak();
    return found;
  }
  rt::Ref<rt::SceneObject> holder = rt::SceneObject::Find("TextureAtlasManager");
  if (!holder) holder = rt::SceneObject::Create("TextureAtlasManager");
  rt::Ref<TextureAtlasManager> made = holder->AddComponent<TextureAtlasManager>();
  // AddComponent may already have run Awake, which stores the instance itself.
  if (!_instance) _instance = made.Weak();
  return made;
}

void TextureAtlasManager::Awake() {
  rt::Ref<TextureAtlasManager>& _instance = StoredInstance();
  // A second manager destroys itself and leaves the stored one in place.
  if (_instance && _instance.get() != this) {
    rt::Debug::LogWarning("TextureAtlasManager已存在，请勿重复创建!");
    rt::Object::Destroy(rt::Ref<rt::Object>(this));
    return;
  }
  _instance = rt::Ref<TextureAtlasManager>(this).Weak();
}

void TextureAtlasManager::OnDestroy() {
  // The render textures are destroyed explicitly because callers may still hold shared pointers to
  // the atlases.
  for (auto& [name, atlas] : _textureAtlasDic) atlas->Destroy();
  _textureAtlasDic.clear();
  rt::Ref<TextureAtlasManager>& _instance = StoredInstance();
  // A duplicate being destroyed must not clear the reference to the real manager.
  if (_instance.get() == this) _instance = {};
}

std::shared_ptr<TextureAtlas> TextureAtlasManager::GetAtlas(const std::string& name,
                                                            int maxAtlasSize) {
  auto found = _textureAtlasDic.find(name);
  // The lookup comes before the size check, so once "a" exists with size 512, a request for "a"
  // with size 0 still returns it.
  if (found != _textureAtlasDic.end()) return found->second;
  if (maxAtlasSize < 1) {
    rt::Debug::LogError("TextureAtlasManager: the atlas '" + name + "' cannot have the size " +
                        std::to_string(maxAtlasSize));
    // Nothing is stored on failure, so a later request with a valid size can still make the atlas.
    return nullptr;
  }
  auto atlas = std::make_shared<TextureAtlas>(maxAtlasSize, textureFormat, name);
  _textureAtlasDic.emplace(name, atlas);
  return atlas;
}

void TextureAtlasManager::NewSubTexture(SubTextureAgent* agent, const rt::Ref<rt::Texture>& texture,
                                        int width, int height, const std::string& atlasName,
                                        int maxAtlasSize,
                                        const TextureAtlas::OnSuccess& onSuccess) {
  if (std::shared_ptr<TextureAtlas> atlas = GetAtlas(atlasName, maxAtlasSize)) {
    atlas->NewSubTexture(agent, texture, width, height, onSuccess);
  }
}
