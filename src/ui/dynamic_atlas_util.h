#pragma once

#include <string>

#include "runtime/assets/texture.h"
#include "runtime/core/component.h"

// The scripts' face of the runtime texture atlases.
class DynamicAtlasUtil {
 public:
  // Packs texture into the atlas atlasName through the agent of com (a UI raw image or a mesh
  // renderer), added when missing; without a texture only the agent is added. Any other
  // component, or none, throws std::invalid_argument "PackTexture => Unsupported Component
  // Type:" with its type name.
  static void PackTexture(const rt::Ref<rt::Component>& com, const rt::Ref<rt::Texture>& texture,
                          const std::string& atlasName, int maxAtlasSize);
  // Makes com fit for packing: a raw image shows the black texture; an image becomes a raw
  // image of its colour; a sprite renderer becomes a mesh filter and a mesh renderer in its
  // sorting layer and order (the renderer is returned); a mesh renderer is returned as it is.
  // Anything else throws as PackTexture does.
  static rt::Ref<rt::Component> ChangeComponent(const rt::Ref<rt::Component>& com);
  // A raw image becomes a UI image (returned); anything else is returned as it is; none gives
  // none.
  static rt::Ref<rt::Component> RestoreComponent(const rt::Ref<rt::Component>& com);

  DynamicAtlasUtil() = delete;
};
