/*
 * Moves the alpha of its renderer's materials from startAlpha to endAlpha over totalDuration.
 * FadeIn and FadeOut both go through Start, which stores the fade and prepares the materials;
 * Update then sets the alpha frame by frame. A fade started while another runs overwrites it, and
 * the earlier callback is dropped.
 */
#include "ui/fbx_transparency.h"

#include <utility>

#include "runtime/assets/shader.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"

namespace Quillory {
namespace {

constexpr const char* kAlpha = "_Alpha";

}  // namespace

void FbxTransparency::FadeIn(float duration, ACTION finishCallback) {
  Start(duration, std::move(finishCallback), 0.0f, 1.0f);
  // Has to follow Start, which is what fetches meshRenderer.
  if (meshRenderer) meshRenderer->SetEnabled(false);
}

void FbxTransparency::FadeOut(float duration, ACTION finishCallback) {
  Start(duration, std::move(finishCallback), 1.0f, 0.0f);
}

void FbxTransparency::Start(float duration, ACTION finishCallback, float from, float to) {
  timePassed = 0.0f;
  totalDuration = duration;
  callback = std::move(finishCallback);
  startAlpha = from;
  endAlpha = to;
  started = true;
  SetTranspacencyShader();
}

void FbxTransparency::SetTranspacencyShader() {
  meshRenderer = gameObject()->GetComponent<rt::Renderer>();
  mats = meshRenderer ? meshRenderer->materials() : std::vector<rt::Ref<rt::Material>>();
  const auto fade = rt::Shader::Register(TransparencyShaderName);
  for (const auto& material : mats) {
    if (!material) continue;
    const auto shader = material->shader();
    // Materials already on either transparency shader keep the one they have.
    const bool transparent = shader && (shader->name() == TransparencyShaderName ||
                                        shader->name() == CharacterTransparencyShaderName);
    if (!transparent) material->SetShader(fade);
  }
  SetAlpha(startAlpha);
}

void FbxTransparency::SetAlpha(float alpha) {
  for (const auto& material : mats) {
    if (material) material->SetFloat(kAlpha, alpha);
  }
}

void FbxTransparency::Reset() {
  callback = nullptr;
  startAlpha = endAlpha = 0.0f;
  timePassed = totalDuration = 0.0f;
  started = false;
}

void FbxTransparency::Update() {
  if (!started) return;
  // Tested before the division below, so a duration of 0 finishes here and never divides by 0.
  if (timePassed >= totalDuration) {
    SetAlpha(1.0f);
    // The callback and the hide flag are saved first because Reset clears what they come from.
    // Reset runs before the callback, so a fade started inside the callback is not wiped.
    ACTION finished = std::move(callback);
    const bool hide = endAlpha == 0.0f;
    Reset();
    if (finished) finished();
    if (hide) gameObject()->SetActive(false);
    return;
  }
  if (meshRenderer && !meshRenderer->enabled()) meshRenderer->SetEnabled(true);
  // Half a second into a fade out of 2 seconds: 1 + 0.25 * (0 - 1) = 0.75.
  SetAlpha(startAlpha + timePassed / totalDuration * (endAlpha - startAlpha));
  timePassed += rt::Time::deltaTime();
}

}  // namespace Quillory
