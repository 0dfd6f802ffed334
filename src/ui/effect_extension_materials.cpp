/*
 * Swaps the shaders of a character's materials and puts them back by name, sets shader parameters,
 * and starts fades on the renderers of an object and its children. The two
 * SetMaterialShaderForCharacter overloads form a pair: the names the first returns, in material
 * order, are what the second takes. The fades collect their renderers through
 * GetAllProperRenderers and hand each one's object to an FbxTransparency component, which carries
 * the fade on over the following frames.
 */
#include <utility>

#include "runtime/assets/shader.h"
#include "runtime/core/debug_log.h"
#include "runtime/render/mesh_renderer.h"
#include "ui/effect_extension.h"
#include "ui/fbx_transparency.h"

namespace Tessary {
namespace {

std::string NameOf(const rt::Ref<rt::SceneObject>& go) { return go ? go->name() : "null"; }

// The fade of one renderer's object; FadeIn and FadeOut of FbxTransparency.
using Fade = void (Quillory::FbxTransparency::*)(float, ACTION);

// fade selects FadeIn or FadeOut through a member pointer, and what names the caller in the log.
// Renderers on three objects run finishCallback three times. Two renderers on one object share a
// component, where the second start replaces the first, so it runs once for them.
void FadeAll(const rt::Ref<rt::SceneObject>& go, float duration, const ACTION& finishCallback,
             Fade fade, const char* what) {
  const auto renderers = EffectExtension::GetAllProperRenderers(go);
  if (renderers.empty()) {
    rt::Debug::LogError(std::string(what) + ": no renderer to fade on " + NameOf(go));
    return;
  }
  for (const auto& renderer : renderers) {
    // A component left from an earlier fade is used again, and a fade still running on it starts
    // over with the new values.
    auto transparency = renderer->gameObject()->GetOrAddComponent<Quillory::FbxTransparency>();
    ((*transparency).*fade)(duration, finishCallback);
  }
}

}  // namespace

const std::array<rt::ComponentType, 2>& EffectExtension::ProperRendererType() {
  // The order here is also the order of the groups in GetAllProperRenderers' result.
  static const std::array<rt::ComponentType, 2> kinds = {
      rt::ComponentType::Of<rt::SkinnedMeshRenderer>(), rt::ComponentType::Of<rt::MeshRenderer>()};
  return kinds;
}

std::optional<std::vector<std::string>> EffectExtension::SetMaterialShaderForCharacter(
    const rt::Ref<rt::SceneObject>& go, std::string_view shaderName, int renderQueue,
    std::optional<std::vector<rt::Ref<rt::Material>>>& mat) {
  const auto shader = rt::Shader::Find(shaderName);
  const auto renderer = go ? go->GetComponentInChildren<rt::SkinnedMeshRenderer>() : nullptr;
  auto materials = renderer ? renderer->materials() : std::vector<rt::Ref<rt::Material>>();
  // Tested before the loop, so on failure no shader or render queue has been changed.
  if (!shader || materials.empty()) {
    rt::Debug::LogError("SetMaterialShaderForCharacter: no shader " + std::string(shaderName) +
                        " or no materials on " + NameOf(go));
    mat.reset();
    return std::nullopt;
  }
  std::vector<std::string> oldNames;
  oldNames.reserve(materials.size());
  for (const auto& material : materials) {
    const auto old = material->shader();
    // A material without a shader still gets an entry, an empty name, so that oldNames[i] keeps
    // belonging to material i.
    oldNames.push_back(old ? old->name() : std::string());
    material->SetShader(shader);
    material->SetRenderQueue(renderQueue);
  }
  mat = std::move(materials);
  return oldNames;
}

void EffectExtension::SetMaterialShaderForCharacter(const rt::Ref<rt::SceneObject>& go,
                                                    const std::vector<std::string>& shaderNames,
                                                    int renderQueue) {
  const auto renderer = go ? go->GetComponentInChildren<rt::SkinnedMeshRenderer>() : nullptr;
  if (!renderer) return;
  const auto materials = renderer->materials();
  // The counts must agree before the loop, which reads shaderNames[i] without a bounds test.
  if (materials.empty() || materials.size() != shaderNames.size()) return;
  for (std::size_t i = 0; i < materials.size(); ++i) {
    materials[i]->SetShader(rt::Shader::Find(shaderNames[i]));
    materials[i]->SetRenderQueue(renderQueue);
  }
}

void EffectExtension::SetShaderParams(const std::vector<rt::Ref<rt::Material>>& mats,
                                      std::string_view paramName, const rt::Color& value) {
  for (const auto& material : mats) {
    if (material) material->SetColor(paramName, value);
  }
}

void EffectExtension::SetShaderParams(const rt::Ref<rt::Material>& mat, std::string_view paramName,
                                      float value) {
  if (mat) mat->SetFloat(paramName, value);
}

std::vector<rt::Ref<rt::Renderer>> EffectExtension::GetAllProperRenderers(
    const rt::Ref<rt::SceneObject>& go) {
  std::vector<rt::Ref<rt::Renderer>> renderers;
  if (!go) return renderers;
  for (const auto& kind : ProperRendererType()) {
    for (const auto& component : go->GetComponentsInChildren(kind.Filter())) {
      // The downcast is unchecked and relies on the filter letting through just the kinds of
      // ProperRendererType, so a kind added there must derive from rt::Renderer.
      renderers.emplace_back(static_cast<rt::Renderer*>(component.get()));
    }
  }
  return renderers;
}

void EffectExtension::FbxFadeIn(const rt::Ref<rt::SceneObject>& go, float duration,
                                ACTION finishCallback) {
  FadeAll(go, duration, finishCallback, &Quillory::FbxTransparency::FadeIn, "FbxFadeIn");
}

void EffectExtension::FbxFadeOut(const rt::Ref<rt::SceneObject>& go, float duration,
                                 ACTION finishCallback) {
  FadeAll(go, duration, finishCallback, &Quillory::FbxTransparency::FadeOut, "FbxFadeOut");
}

}  // namespace Tessary
