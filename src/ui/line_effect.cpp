/*
 * Hands the highlight's position, size and strength to the effect's material for each rendered
 * image, then leaves the drawing to PostEffectsBase. The setters only store values, so a change
 * shows from the next image on.
 */
#include "ui/line_effect.h"

#include "runtime/core/camera.h"
#include "runtime/render/graphics.h"

namespace XEffect::tools {

// Stores pos without conversion, whereas SetCurrentPosition turns a scene position into screen
// fractions; the shader receives both through the same "_curPosition".
void LineEffect::StartEffect(const rt::Vector3& pos, float w, float h) {
  curPostion = rt::Vector4(pos.x, pos.y, pos.z, 0.0f);
  width = w;
  height = h;
}

void LineEffect::SetCurrentPosition(const rt::Vector3& pos) {
  auto camera = rt::Camera::main();
  if (!camera) return;
  const rt::Vector2 fraction = ScreenFraction(*camera, pos);
  curPostion = rt::Vector4(fraction.x, fraction.y, 0.0f, 0.0f);
}

void LineEffect::StopEffect() { rt::Object::Destroy(rt::Ref<rt::Object>(this)); }

void LineEffect::LoadResources() { FindShader(ShaderName); }

void LineEffect::OnRenderImage(const rt::Ref<rt::RenderTexture>& source,
                               const rt::Ref<rt::RenderTexture>& destination) {
  // Without a material the parameters are skipped, but the base still gets the image.
  if (auto through = material()) {
    through->SetFloat("_totalFactor", totalFactor);
    through->SetVector("_curPosition", curPostion);
    through->SetFloat("_radius", radius);
    through->SetFloat("_width", width);
    through->SetFloat("_height", height);
  }
  PostEffectsBase::OnRenderImage(source, destination);
}

}  // namespace XEffect::tools
