/*
 * Shows a texture on a quad, first straight from the texture itself and, once it is packed, from
 * its region of the atlas. Both pack callbacks go through EnsureRenderer, which sets up the
 * material, and then SetUvRect, which stores size and texture rectangle and rebuilds the mesh.
 */
#include "ui/mesh_renderer_agent.h"

#include <stdexcept>

#include "runtime/assets/shader.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"
#include "runtime/render/mesh_filter.h"
#include "ui/texture_atlas.h"

namespace {

constexpr float kUnitsPerPixel = 0.01f;

// A 200 by 100 pixel texture gives a quad of 2 by 1 units.
rt::Vector2 QuadSize(const rt::Texture& texture) {
  return {static_cast<float>(texture.width()) * kUnitsPerPixel,
          static_cast<float>(texture.height()) * kUnitsPerPixel};
}

}  // namespace

MeshRendererAgent::~MeshRendererAgent() { ReleaseMaterial(); }

void MeshRendererAgent::OnDestroy() {
  SubTextureAgent::OnDestroy();
  ReleaseMaterial();
}

// Called from both OnDestroy and the destructor; the reset makes the second call do nothing.
void MeshRendererAgent::ReleaseMaterial() {
  if (material_) rt::Object::DestroyImmediate(rt::Ref<rt::Object>(material_));
  material_.reset();
}

rt::Vector2Int MeshRendererAgent::GetSize() {
  throw std::logic_error("MeshRendererAgent.GetSize is not implemented");
}

// A renderer already held in `render` ends the call at once, so the material is created only on
// the call that finds the renderer. A failed search is repeated next time.
bool MeshRendererAgent::EnsureRenderer() {
  if (render) return true;
  rt::Ref<rt::SceneObject> owner = gameObject();
  render = owner ? owner->GetComponent<rt::Renderer>() : rt::Ref<rt::Renderer>();
  if (!render) return false;
  material_ =
      std::make_shared<rt::Material>(rt::Shader::Find("Sprites/Default"), "Sprites/Default");
  material_->SetTexture("_MainTex", {});
  render->SetSharedMaterial(rt::Ref<rt::Material>(material_));
  return true;
}

void MeshRendererAgent::SetTexture(const rt::Ref<rt::Texture>& tex) {
  if (!material_ || !material_->HasProperty("_MainTex")) {
    rt::Debug::LogError("Material has No Property: _MainTex!");
    return;
  }
  material_->SetTexture("_MainTex", tex);
}

void MeshRendererAgent::SetUvRect(const rt::Ref<rt::Texture>& atlas, const rt::Vector2& size,
                                  const rt::Rect& rect) {
  SetTexture(atlas);
  texelSize = size;
  uvRect = rect;
  RebuildMesh();
}

void MeshRendererAgent::RebuildMesh() {
  rt::Ref<rt::SceneObject> owner = gameObject();
  rt::Ref<rt::MeshFilter> filter = owner ? owner->GetComponent<rt::MeshFilter>() : nullptr;
  // Without a mesh filter the texture, size and rectangle are still stored; only the quad is not
  // built.
  if (!filter) return;
  rt::Ref<rt::Mesh> mesh = filter->mesh();
  const float sx = texelSize.x;
  const float sy = texelSize.y;
  mesh->Clear();
  // The corners run clockwise from the bottom left, centred on the object's origin. The texture
  // coordinates below must keep this order, and the two triangles share the diagonal from corner 0
  // to corner 2.
  mesh->SetVertices({{-sx / 2, -sy / 2, 0.0f},
                     {-sx / 2, sy / 2, 0.0f},
                     {sx / 2, sy / 2, 0.0f},
                     {sx / 2, -sy / 2, 0.0f}});
  mesh->SetUV({{uvRect.xMin(), uvRect.yMin()},
               {uvRect.xMin(), uvRect.yMax()},
               {uvRect.xMax(), uvRect.yMax()},
               {uvRect.xMax(), uvRect.yMin()}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->RecalculateNormals();
}

void MeshRendererAgent::BeforePackTexture(const rt::Ref<rt::Texture>& texture) {
  if (!EnsureRenderer()) return;
  // The rectangle from 0 to 1 covers the whole texture, as it is not yet part of an atlas.
  SetUvRect(texture, QuadSize(*texture), {0.0f, 0.0f, 1.0f, 1.0f});
}

void MeshRendererAgent::AfterPackTexture(const rt::Ref<rt::Texture>& texture) {
  std::shared_ptr<TextureAtlas> atlas = textureAtlas();
  if (!EnsureRenderer() || !atlas) return;
  // The size still comes from the original texture, not the atlas, so the quad keeps its
  // dimensions when the source changes.
  SetUvRect(rt::Ref<rt::Texture>(atlas->RT()), QuadSize(*texture), AtlasUvRect());
}
