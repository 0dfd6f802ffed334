#pragma once

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/ui/ui_components.h"

// Puts every graphic under its object (inactive ones included) on a gray material while it is
// enabled, and back on the default material when disabled (a custom material is not restored).
// A gray material it made itself is released with it.
class UIGray : public rt::Behaviour {
 public:
  static constexpr const char* kShaderName = "WendMoor/Default-UI-Gray";

  void SetGray(bool isGray);

  rt::Ref<rt::Material> grayMaterial;

 protected:
  void OnEnable() override { SetGray(true); }
  void OnDisable() override { SetGray(false); }
  void Start() override;
  void OnDestroy() override;

 private:
  void Gather();

  std::vector<rt::Ref<rt::Graphic>> grapihcArr;
  bool inited = false;
  rt::Ref<rt::Material> made_material_;
};

namespace Quillory {

// Puts its own gray material on every active image under its object when created; SetGray sets
// the gray amount. The material is released with it.
class ChestGraySetter : public rt::Behaviour {
 public:
  // "_Gray" = value on the material of every active image under the object.
  void SetGray(float value);

  rt::Ref<rt::Material> mat;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Quillory
