/*
 * Makes and destroys the per-graphic material copies that carry stencil settings. Add hands out a
 * fresh copy on each call and shares none, so Remove can destroy its argument without counting
 * users.
 */
#include "runtime/ui/stencil_material.h"

#include <memory>

namespace rt {

Ref<Material> StencilMaterial::Add(const Ref<Material>& base, int stencilId, StencilOp operation,
                                   CompareFunction compare, ColorWriteMask colorWriteMask,
                                   int readMask, int writeMask) {
  if (!base) return nullptr;
  // Copying keeps the base unchanged for the other graphics that draw with it.
  auto material = std::make_shared<Material>(*base);
  // A base named "Base" with id 1, Replace and Always gives "Stencil Id:1, Op:2, Comp:8 (Base)".
  material->SetName("Stencil Id:" + std::to_string(stencilId) + ", Op:" +
                    std::to_string(static_cast<int>(operation)) + ", Comp:" +
                    std::to_string(static_cast<int>(compare)) + " (" + base->name() + ")");
  material->SetFloat("_Stencil", static_cast<float>(stencilId));
  material->SetFloat("_StencilOp", static_cast<float>(operation));
  material->SetFloat("_StencilComp", static_cast<float>(compare));
  material->SetFloat("_StencilReadMask", static_cast<float>(readMask));
  material->SetFloat("_StencilWriteMask", static_cast<float>(writeMask));
  material->SetFloat("_ColorMask", static_cast<float>(colorWriteMask));
  return material;
}

void StencilMaterial::Remove(const Ref<Material>& material) {
  if (material) Object::DestroyImmediate(material);
}

}  // namespace rt
