#pragma once

#include <memory>

#include "runtime/assets/material.h"
#include "runtime/math/rect.h"
#include "runtime/math/vector2.h"
#include "runtime/render/renderer.h"
#include "ui/sub_texture_agent.h"

// Serves the mesh renderer on its object: a quad of the texture's size (pixels / 100) whose
// texture coordinates pick the texture's region of the atlas, drawn with a material of its own.
class MeshRendererAgent : public SubTextureAgent {
 public:
  ~MeshRendererAgent() override;

  // Not supported: throws std::logic_error.
  rt::Vector2Int GetSize() override;
  void BeforePackTexture(const rt::Ref<rt::Texture>& texture) override;
  void AfterPackTexture(const rt::Ref<rt::Texture>& texture) override;

  // Sets "_MainTex" of the agent's material, or logs an error when it has no such property.
  void SetTexture(const rt::Ref<rt::Texture>& tex);
  // Shows tex, keeps the quad's size and texture rectangle and rebuilds the quad.
  void SetUvRect(const rt::Ref<rt::Texture>& atlas, const rt::Vector2& texelSize,
                 const rt::Rect& rect);

  rt::Vector2 texelSize;
  rt::Rect uvRect;
  // The renderer, taken on first use.
  rt::Ref<rt::Renderer> render;

 protected:
  // Lets the region go and destroys the agent's material.
  void OnDestroy() override;

 private:
  void ReleaseMaterial();
  // Takes the renderer and gives it the agent's material, once; false without a renderer.
  bool EnsureRenderer();
  void RebuildMesh();

  std::shared_ptr<rt::Material> material_;
};
