/*
 * Changes how existing objects are drawn: shaders, particle visibility, sprite masking and
 * animator culling, plus the lending of temporary render textures. Null objects are ignored, and a
 * shader that can't be found is logged while the material keeps the one it had.
 */
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/x_debug.h"
#include "runtime/anim/animator.h"
#include "runtime/assets/shader.h"
#include "runtime/core/debug_log.h"
#include "runtime/render/particle_system.h"
#include "runtime/skeleton/skeleton_graphic.h"
#include "ui/game_util.h"

namespace Quillory {

void GameUtil::SetShader(const rt::Ref<rt::Material>& mat, std::string_view shaderName) {
  if (!mat) return;
  // A material already using this shader is left alone, which saves the lookup and the assignment.
  if (mat->shader() && mat->shader()->name() == shaderName) return;
  try {
    rt::Ref<rt::Shader> shader = rt::Shader::Find(shaderName);
    // Thrown so that a missing shader ends in the same log entry as a failure inside the calls
    // around it.
    if (!shader) throw std::runtime_error("no shader of that name in the build");
    mat->SetShader(shader);
  } catch (const std::exception& e) {
    XDebug::LogException(std::string(shaderName) + ":" + e.what(), XDebug::CHANNEL_COMMON, true);
  }
}

void GameUtil::UpdateMaterialShader(const rt::Ref<rt::SceneObject>& go,
                                    std::string_view shaderName) {
  if (!go) return;
  rt::Ref<rt::SkeletonGraphic> graphic = go->GetComponentInChildren<rt::SkeletonGraphic>();
  if (!graphic) return;
  // The lookup comes before the copy, so a wrong name leaves the graphic's material untouched.
  rt::Ref<rt::Shader> shader = rt::Shader::Find(shaderName);
  if (!shader) {
    rt::Debug::LogError("UpdateMaterialShader: no shader named \"" + std::string(shaderName) +
                        "\" for " + graphic->gameObject()->name());
    return;
  }
  // The shader is set on a copy, so other graphics drawn with the same material don't change. The
  // graphic then takes the copy as its own.
  auto material = std::make_shared<rt::Material>(*graphic->material());
  material->SetShader(shader);
  graphic->SetOwnedMaterial(rt::Ref<rt::Material>(material));
}

void GameUtil::SetParticleSystemVisible(const rt::Ref<rt::SceneObject>& go, bool visible) {
  if (!go) return;
  // Passing true includes inactive children; otherwise systems hidden by an earlier call would not
  // be found when they are to be shown again.
  for (const rt::Ref<rt::ParticleSystem>& particles :
       go->GetComponentsInChildren<rt::ParticleSystem>(true)) {
    particles->gameObject()->SetActive(visible);
  }
}

void GameUtil::SetAllChildrenSpriteMaskInteraction(const rt::Ref<rt::SceneObject>& root,
                                                   rt::SpriteMaskInteraction interaction) {
  if (!root) return;
  for (const rt::Ref<rt::SpriteRenderer>& sprite :
       root->GetComponentsInChildren<rt::SpriteRenderer>(false)) {
    sprite->SetMaskInteraction(interaction);
  }
}

void GameUtil::ResetCullMode(const rt::Ref<rt::SceneObject>& go) {
  if (!go) return;
  // Only an animator on the object itself is changed, not one on a child.
  if (rt::Ref<rt::Animator> animator = go->GetComponent<rt::Animator>()) {
    animator->SetCullingMode(rt::AnimatorCullingMode::CullUpdateTransforms);
  }
}

// The texture is on loan from the temporary pool; hand it back through RecycleUIRenderTexture.
rt::Ref<rt::RenderTexture> GameUtil::CreateUIRenderTexture(int width, int height) {
  return rt::RenderTexture::GetTemporary(width, height, 24);
}

void GameUtil::RecycleUIRenderTexture(const rt::Ref<rt::Object>& obj) {
  // The cast gives null for a null reference or any other kind of object, and both are ignored.
  if (auto* texture = dynamic_cast<rt::RenderTexture*>(obj.get())) {
    rt::RenderTexture::ReleaseTemporary(rt::Ref<rt::RenderTexture>(texture));
  }
}

}  // namespace Quillory
