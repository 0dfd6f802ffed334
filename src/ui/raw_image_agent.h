#pragma once

#include "ui/sub_texture_agent.h"

// Serves the UI raw image on its object: the raw image shows the texture's region of the atlas.
class RawImageAgent : public SubTextureAgent {
 public:
  // The raw image's size times its local scale per axis, truncated; (0, 0) without one.
  rt::Vector2Int GetSize() override;
  void BeforePackTexture(const rt::Ref<rt::Texture>& texture) override;
  void AfterPackTexture(const rt::Ref<rt::Texture>& texture) override;
};
