/*
 * Sorts components by their runtime type to attach the matching atlas agent, to make them fit for
 * packing, or to turn them back. A conversion destroys the old component and adds its replacement
 * to the same object, so callers must go on with the returned reference. What ChangeComponent
 * returns, a raw image or a mesh renderer, is just what PackTexture accepts.
 */
#include "ui/dynamic_atlas_util.h"

#include <stdexcept>
#include <typeinfo>

#include "runtime/core/scene_object.h"
#include "runtime/render/default_textures.h"
#include "runtime/render/mesh_filter.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/ui_components.h"
#include "ui/mesh_renderer_agent.h"
#include "ui/raw_image_agent.h"

namespace {

// The name is cut after its last "::", so rt::Image would be reported as Image; without a
// component it stays empty.
[[noreturn]] void ThrowUnsupported(const rt::Component* com) {
  std::string type = com ? rt::detail::TypeName(*com) : std::string();
  if (auto cut = type.rfind("::"); cut != std::string::npos) type = type.substr(cut + 2);
  throw std::invalid_argument("PackTexture => Unsupported Component Type:" + type);
}

rt::Ref<rt::Texture> Black() { return rt::Ref<rt::Texture>(rt::DefaultTextures::black()); }

}  // namespace

void DynamicAtlasUtil::PackTexture(const rt::Ref<rt::Component>& com,
                                   const rt::Ref<rt::Texture>& texture,
                                   const std::string& atlasName, int maxAtlasSize) {
  rt::Component* target = com.get();
  rt::Ref<SubTextureAgent> agent;
  // A null target fails both casts and ends in the throw, before the texture is looked at.
  if (dynamic_cast<rt::RawImage*>(target)) {
    agent = target->gameObject()->GetOrAddComponent<RawImageAgent>();
  } else if (dynamic_cast<rt::MeshRenderer*>(target)) {
    agent = target->gameObject()->GetOrAddComponent<MeshRendererAgent>();
  } else {
    ThrowUnsupported(target);
  }
  if (texture && agent) agent->PackTexture(texture, atlasName, maxAtlasSize);
}

rt::Ref<rt::Component> DynamicAtlasUtil::ChangeComponent(const rt::Ref<rt::Component>& com) {
  rt::Component* target = com.get();
  if (auto* raw = dynamic_cast<rt::RawImage*>(target)) {
    raw->SetTexture(Black());
    return com;
  }
  if (auto* image = dynamic_cast<rt::Image*>(target)) {
    // Colour and owner are read first, because image must not be used once DestroyImmediate has
    // run.
    const rt::Color color = image->color();
    rt::Ref<rt::SceneObject> owner = image->gameObject();
    rt::Object::DestroyImmediate(com);
    rt::Ref<rt::RawImage> made = owner->AddComponent<rt::RawImage>();
    made->SetColor(color);
    made->SetTexture(Black());
    return made;
  }
  // The exact type is compared, so a class derived from SpriteRenderer is not converted. The null
  // test has to come first, as typeid on a dereferenced null pointer throws std::bad_typeid.
  if (target && typeid(*target) == typeid(rt::SpriteRenderer)) {
    auto* sprite = static_cast<rt::SpriteRenderer*>(target);
    const std::string layer = sprite->sortingLayerName();
    const int order = sprite->sortingOrder();
    rt::Ref<rt::SceneObject> owner = sprite->gameObject();
    rt::Object::DestroyImmediate(com);
    owner->AddComponent<rt::MeshFilter>();
    rt::Ref<rt::MeshRenderer> renderer = owner->AddComponent<rt::MeshRenderer>();
    renderer->SetSortingLayerName(layer);
    renderer->SetSortingOrder(order);
    return renderer;
  }
  if (dynamic_cast<rt::MeshRenderer*>(target)) return com;
  ThrowUnsupported(target);
}

rt::Ref<rt::Component> DynamicAtlasUtil::RestoreComponent(const rt::Ref<rt::Component>& com) {
  rt::Component* target = com.get();
  if (!target) return {};
  if (dynamic_cast<rt::RawImage*>(target)) {
    rt::Ref<rt::SceneObject> owner = target->gameObject();
    rt::Object::DestroyImmediate(com);
    // The new image starts with its own defaults; colour and texture of the raw image are not
    // carried over.
    return owner->AddComponent<rt::Image>();
  }
  return com;
}
