#include "runtime/ui/ui_components.h"

#include <mutex>

#include "runtime/math/mathf.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"

namespace rt {

void Image::SetFillAmount(float amount) { fill_amount_ = Mathf::Clamp01(amount); }

void RegisterUiTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    TypeRegistry::Register<Canvas>("rt.Canvas");
    TypeRegistry::Register<Text>("rt.Text")
        .Property("text", &Text::text, &Text::SetText)
        .Property("color", &Text::color, &Text::SetColor);
    TypeRegistry::Register<Image>("rt.Image")
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Property("color", &Image::color, &Image::SetColor);
    ComponentAdders::Register<Canvas>();
    ComponentAdders::Register<Text>();
    ComponentAdders::Register<Image>();
  });
}

}  // namespace rt
