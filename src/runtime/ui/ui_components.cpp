#include "runtime/ui/ui_components.h"

#include <mutex>

#include "runtime/math/mathf.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"
#include "runtime/ui/button.h"
#include "runtime/ui/rect_transform.h"

namespace rt {

void Image::SetFillAmount(float amount) { fill_amount_ = Mathf::Clamp01(amount); }

void Button::Press() {
  if (isActiveAndEnabled()) on_click_.Invoke();
}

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
    TypeRegistry::Register<RawImage>("rt.RawImage")
        .Property("color", &RawImage::color, &RawImage::SetColor);
    TypeRegistry::Register<RectTransform>("rt.RectTransform")
        .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::anchoredPosition,
                  &RectTransform::SetAnchoredPosition);
    TypeRegistry::Register<Button>("rt.Button");
    ComponentAdders::Register<RectTransform>();
    ComponentAdders::Register<Button>();
    ComponentAdders::Register<Canvas>();
    ComponentAdders::Register<Text>();
    ComponentAdders::Register<Image>();
    ComponentAdders::Register<RawImage>();
  });
}

}  // namespace rt
