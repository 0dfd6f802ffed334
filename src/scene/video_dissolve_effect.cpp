/*
 * Swaps a dissolve material onto a picture and animates its threshold in a coroutine. Attach must
 * come before Play, which sets the starting threshold and starts Dissolve; that threshold alone
 * tells Dissolve which way to run.
 */
#include "scene/video_dissolve_effect.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/lua_helper.h"
#include "runtime/assets/shader.h"
#include "runtime/assets/sprite.h"
#include "runtime/core/time.h"

namespace Quillory {

void VideoDissolveEffect::Attach(const rt::Ref<rt::RawImage>& image) {
  cgImage = image;
  if (!cgImage) return;
  effectMaterial = rt::Ref<rt::Material>(
      std::make_shared<rt::Material>(rt::Shader::Find(kShaderName), kShaderName));
  if (auto mask = LuaHelper::LoadSprite(kMaskTexture)) {
    effectMaterial->SetTexture(kMask, rt::Ref<rt::Texture>(mask->texture()));
  } else {
    Log::LogWarning(std::string("VideoDissolveEffect: no built-in mask \"") + kMaskTexture + "\"");
  }
  // Read before the swap, or the effect's own material would be remembered as the original.
  oringinalMaterial = cgImage->material();
  cgImage->SetMaterial(effectMaterial);
}

void VideoDissolveEffect::Play(int direction, ACTION callback, float dissolveSpeed) {
  speed = dissolveSpeed;
  finishCallback = std::move(callback);
  if (!effectMaterial) {
    Log::LogWarning("VideoDissolveEffect: no picture to dissolve on '" + name() + "'");
    if (finishCallback) finishCallback();
    return;
  }
  effectMaterial->SetFloat(kThreshold, direction > 0 ? 1.0f : 0.0f);
  // A new Play replaces a running one, whose callback has been overwritten and is not called.
  StopCoroutine(routine);
  routine = StartCoroutine(Dissolve());
}

rt::Routine VideoDissolveEffect::Dissolve() {
  float v = effectMaterial->GetFloat(kThreshold);
  const float target = v > 0.0f ? 0.0f : 1.0f;
  const float sign = v > 0.0f ? -1.0f : 1.0f;
  // The last step overshoots the range, which ends the loop; the exact target is then written. At
  // speed 1.5 a run takes about 0.67 s.
  while (v >= 0.0f && v <= 1.0f) {
    v += rt::Time::unscaledDeltaTime() * speed * sign;
    effectMaterial->SetFloat(kThreshold, v);
    co_yield nullptr;
  }
  effectMaterial->SetFloat(kThreshold, target);
  if (finishCallback) finishCallback();
}

void VideoDissolveEffect::OnDestroy() {
  // Without an effect material nothing was swapped, so the picture is left alone.
  if (cgImage && effectMaterial) cgImage->SetMaterial(oringinalMaterial);
}

}  // namespace Quillory
