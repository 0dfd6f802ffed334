#include "ui/raw_image_agent.h"

#include "runtime/core/scene_object.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_components.h"
#include "ui/texture_atlas.h"

namespace {

rt::Ref<rt::RawImage> RawImageOf(const rt::Component& agent) {
  rt::Ref<rt::SceneObject> owner = agent.gameObject();
  return owner ? owner->GetComponent<rt::RawImage>() : rt::Ref<rt::RawImage>();
}

}  // namespace

rt::Vector2Int RawImageAgent::GetSize() {
  rt::Ref<rt::RawImage> image = RawImageOf(*this);
  if (!image) return {};
  auto* rect = dynamic_cast<rt::RectTransform*>(image->transform().get());
  const rt::Vector2 size =
      rect ? rt::Vector2(rect->rect().width, rect->rect().height) : rt::Vector2();
  const rt::Vector3 scale = image->transform()->localScale();
  return {static_cast<int>(size.x * scale.x), static_cast<int>(size.y * scale.y)};
}

void RawImageAgent::BeforePackTexture(const rt::Ref<rt::Texture>& texture) {
  if (rt::Ref<rt::RawImage> image = RawImageOf(*this)) {
    image->SetTexture(texture);
    image->SetUvRect({0.0f, 0.0f, 1.0f, 1.0f});
  }
}

void RawImageAgent::AfterPackTexture(const rt::Ref<rt::Texture>& /*texture*/) {
  rt::Ref<rt::RawImage> image = RawImageOf(*this);
  std::shared_ptr<TextureAtlas> atlas = textureAtlas();
  if (!image || !atlas) return;
  image->SetTexture(rt::Ref<rt::Texture>(atlas->RT()));
  image->SetUvRect(AtlasUvRect());
}
