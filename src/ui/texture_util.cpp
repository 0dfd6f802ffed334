/*
 * Copies a texture into a pixel rectangle of a render texture. DrawTexture turns the rectangle
 * into a matrix with RegionMatrix, sets it on one material shared by all draws and blits with it.
 */
#include "ui/texture_util.h"

#include <memory>

#include "runtime/assets/shader.h"
#include "runtime/render/graphics.h"

rt::Ref<rt::Material> TextureUtil::uploadMateral() {
  static std::shared_ptr<rt::Material> material;
  // A failed lookup leaves the static empty, so the material is made once the shader can be found.
  if (!material) {
    rt::Ref<rt::Shader> shader = rt::Shader::Find("Hidden/RuntimeTextureAtlas/DrawTexture");
    if (!shader) return {};
    material = std::make_shared<rt::Material>(shader, "RuntimeTextureAtlas/DrawTexture");
  }
  return rt::Ref<rt::Material>(material);
}

rt::Matrix4x4 TextureUtil::RegionMatrix(int W, int H, const rt::RectInt& position) {
  const float width = static_cast<float>(W);
  const float height = static_cast<float>(H);
  // Pixels map to the clip range -1 to 1. For x 25 and width 50 in a target 100 wide, left is -0.5
  // and right is 0.5, so m00 is 1 and m03 is -0.5: 0 lands on -0.5 and 1 on 0.5.
  const float left = 2.0f * static_cast<float>(position.x) / width - 1.0f;
  const float bottom = 2.0f * static_cast<float>(position.y) / height - 1.0f;
  const float right = 2.0f * static_cast<float>(position.x + position.width) / width - 1.0f;
  const float top = 2.0f * static_cast<float>(position.y + position.height) / height - 1.0f;
  rt::Matrix4x4 m;
  m.m00 = right - left;
  m.m03 = left;
  m.m11 = top - bottom;
  m.m13 = bottom;
  m.m23 = -1.0f;
  m.m33 = 1.0f;
  return m;
}

void TextureUtil::DrawTexture(const rt::Ref<rt::Texture>& source,
                              const rt::Ref<rt::RenderTexture>& target,
                              const rt::RectInt& position) {
  if (!source || !target) return;
  rt::Ref<rt::Material> material = uploadMateral();
  if (!material) return;
  const rt::Matrix4x4 m = RegionMatrix(target->width(), target->height(), position);
  // The material still holds the region of the previous draw, so the matrix must be set before
  // each blit.
  material->SetMatrix("_ImageMVP", rt::Graphics::GetGPUProjectionMatrix(m, true));
  rt::Graphics::Blit(source, target, material);
}
