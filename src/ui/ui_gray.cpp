#include "ui/ui_gray.h"

#include <memory>

#include "runtime/assets/shader.h"
#include "runtime/core/scene_object.h"

namespace {

rt::Ref<rt::Material> MakeGrayMaterial() {
  return rt::Ref<rt::Material>(
      std::make_shared<rt::Material>(rt::Shader::Find(UIGray::kShaderName)));
}

}  // namespace

void UIGray::Gather() {
  if (!grayMaterial) {
    made_material_ = MakeGrayMaterial();
    grayMaterial = made_material_;
  }
  grapihcArr = gameObject()->GetComponentsInChildren<rt::Graphic>(true);
  inited = true;
}

void UIGray::SetGray(bool isGray) {
  if (!inited) Gather();
  for (const rt::Ref<rt::Graphic>& graphic : grapihcArr) {
    if (graphic) graphic->SetMaterial(isGray ? grayMaterial : nullptr);
  }
}

void UIGray::Start() {
  Gather();
  SetGray(true);
}

void UIGray::OnDestroy() {
  if (made_material_) rt::Object::DestroyImmediate(made_material_);
  made_material_ = nullptr;
}

namespace Quillory {

void ChestGraySetter::Awake() {
  mat = MakeGrayMaterial();
  for (const rt::Ref<rt::Image>& image : gameObject()->GetComponentsInChildren<rt::Image>()) {
    image->SetMaterial(mat);
  }
}

void ChestGraySetter::SetGray(float value) {
  for (const rt::Ref<rt::Image>& image : gameObject()->GetComponentsInChildren<rt::Image>()) {
    if (rt::Ref<rt::Material> material = image->material()) material->SetFloat("_Gray", value);
  }
}

void ChestGraySetter::OnDestroy() {
  if (mat) rt::Object::DestroyImmediate(mat);
  mat = nullptr;
}

}  // namespace Quillory
