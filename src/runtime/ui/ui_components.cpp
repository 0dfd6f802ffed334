/*
 * Implements the sizing and click behaviour of images and buttons, and publishes the UI components
 * by name. A click passes from OnPointerClick to Press, which decides whether listeners hear it.
 * RegisterUiTypes fills two tables, one with names and properties and one that makes the types
 * addable, so a new component needs an entry in both. The strings are the names by which scene
 * files find types and properties: renaming a C++ member is harmless to them, changing a string is
 * not.
 */
#include "runtime/ui/ui_components.h"

#include <mutex>

#include "runtime/core/camera.h"
#include "runtime/core/scene_object.h"
#include "runtime/math/mathf.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"
#include "runtime/ui/button.h"
#include "runtime/ui/content_size_fitter.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/event_trigger.h"
#include "runtime/ui/input_field.h"
#include "runtime/ui/layout_group.h"
#include "runtime/ui/mask.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/scroll_rect.h"
#include "runtime/ui/scrollbar.h"
#include "runtime/ui/shadow.h"
#include "runtime/ui/slider.h"

namespace rt {

// The "fillAmount" property is bound to this setter, so values written by name are clamped too:
// 1.5 becomes 1 and -0.2 becomes 0.
void Image::SetFillAmount(float amount) { fill_amount_ = Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
  const Sprite* shown = sprite_.get();
  if (shown == nullptr) return;
  // The image must already sit on an object here; only the sprite and the rect transform may be
  // missing.
  Ref<RectTransform> rect = gameObject()->GetComponent<RectTransform>();
  if (!rect) return;
  // A sprite with fewer pixels per unit appears larger: a 200 by 100 sprite at 50 pixels per unit
  // has scale 2 and becomes 400 by 200.
  const float scale = Sprite::kDefaultPixelsPerUnit / shown->pixelsPerUnit();
  // The size delta is measured against the rectangle between the anchors. Moving the maximum onto
  // the minimum shrinks that rectangle to a point, so the delta set next is the whole size. The
  // minimum anchor keeps its place.
  rect->SetAnchorMax(rect->anchorMin());
  rect->SetSizeDelta(Vector2(shown->rect().width * scale, shown->rect().height * scale));
}

void Button::Press() {
  // The state is tested at the moment of the press, so a button that is inactive, disabled or not
  // interactable ignores direct calls as well as clicks.
  if (isActiveAndEnabled() && IsInteractable()) on_click_.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  // Clicks of the other buttons are dropped here, before Press is reached.
  if (eventData.button == PointerEventData::InputButton::Left) Press();
}

void RegisterUiTypes() {
  static std::once_flag once;
  // Threads that arrive during the first run wait for it, so the names are registered for every
  // caller once this returns. If the lambda throws, the flag stays unset and the next call runs it
  // again from the top. Nothing called inside may call RegisterUiTypes, since re-entering the same
  // flag can deadlock.
  std::call_once(once, [] {
    // The layer name is set through a lambda, which fixes the call to one string argument and
    // passes no result back to the registry.
    TypeRegistry::Register<Canvas>("rt.Canvas")
        .Property("planeDistance", &Canvas::planeDistance, &Canvas::SetPlaneDistance)
        .Property("scaleFactor", &Canvas::scaleFactor, &Canvas::SetScaleFactor)
        .Property("sortingLayerName", &Canvas::sortingLayerName,
                  [](Canvas& canvas, const std::string& name) { canvas.SetSortingLayerName(name); })
        .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
        .Property("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting);
    // This "scaleFactor" is the scaler's own accessor pair, separate from the entry of the same
    // name under "rt.Canvas".
    TypeRegistry::Register<CanvasScaler>("rt.CanvasScaler")
        .Property("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::SetScaleFactor)
        .Property("referenceResolution", &CanvasScaler::referenceResolution,
                  &CanvasScaler::SetReferenceResolution)
        .Property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight,
                  &CanvasScaler::SetMatchWidthOrHeight);
    TypeRegistry::Register<CanvasGroup>("rt.CanvasGroup")
        .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
        .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
        .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts);
    // Registered by name alone, with no properties bound.
    TypeRegistry::Register<GraphicRaycaster>("rt.GraphicRaycaster");
    // Apart from raycastTarget, which changes no vertices, these setters mark the mesh dirty, so a
    // value written by name shows at the next read of mesh(). The font, its style, the alignment
    // and the two overflow modes are not bound here.
    TypeRegistry::Register<Text>("rt.Text")
        .Property("text", &Text::text, &Text::SetText)
        .Property("color", &Text::color, &Text::SetColor)
        .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
        .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
        .Property("resizeTextForBestFit", &Text::resizeTextForBestFit,
                  &Text::SetResizeTextForBestFit)
        .Property("resizeTextMinSize", &Text::resizeTextMinSize, &Text::SetResizeTextMinSize)
        .Property("resizeTextMaxSize", &Text::resizeTextMaxSize, &Text::SetResizeTextMaxSize)
        .Property("raycastTarget", &Text::raycastTarget, &Text::SetRaycastTarget);
    // The colour and ray-cast accessors are inherited, so their member pointers have the type of
    // Graphic members; the registry has to accept base-class members for a derived type. The
    // sprite is not bound.
    TypeRegistry::Register<Image>("rt.Image")
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Property("color", &Image::color, &Image::SetColor)
        .Property("raycastTarget", &Image::raycastTarget, &Image::SetRaycastTarget);
    // The uv rectangle is stored as given, without clamping; a width of 0.5 from x 0 selects half
    // of the texture's width.
    TypeRegistry::Register<RawImage>("rt.RawImage")
        .Property("color", &RawImage::color, &RawImage::SetColor)
        .Property("uvRect", &RawImage::uvRect, &RawImage::SetUvRect)
        .Property("raycastTarget", &RawImage::raycastTarget, &RawImage::SetRaycastTarget);
    // The resulting rectangle can only be read by name; to change it, write the anchors, pivot,
    // size delta or position.
    TypeRegistry::Register<RectTransform>("rt.RectTransform")
        .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::anchoredPosition,
                  &RectTransform::SetAnchoredPosition)
        .ReadOnly("rect", &RectTransform::rect);
    // Only the flag is bound; click listeners are not a property.
    TypeRegistry::Register<Button>("rt.Button")
        .Property("interactable", &Button::interactable, &Button::SetInteractable);
    TypeRegistry::Register<EventSystem>("rt.EventSystem")
        .Property("pixelDragThreshold", &EventSystem::pixelDragThreshold,
                  &EventSystem::SetPixelDragThreshold);
    TypeRegistry::Register<EventTrigger>("rt.EventTrigger");
    TypeRegistry::Register<Slider>("rt.Slider")
        .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Property("value", &Slider::value, &Slider::SetValue)
        .Property("interactable", &Slider::interactable, &Slider::SetInteractable);
    TypeRegistry::Register<Scrollbar>("rt.Scrollbar")
        .Property("value", &Scrollbar::value, &Scrollbar::SetValue)
        .Property("size", &Scrollbar::size, &Scrollbar::SetSize)
        .Property("numberOfSteps", &Scrollbar::numberOfSteps, &Scrollbar::SetNumberOfSteps)
        .Property("interactable", &Scrollbar::interactable, &Scrollbar::SetInteractable);
    // Names the values used by the movementType property bound next. A value added to the enum
    // needs a line of its own here to have a name.
    TypeRegistry::RegisterEnum<ScrollRect::MovementType>("rt.ScrollRect.MovementType")
        .Value("Unrestricted", ScrollRect::MovementType::Unrestricted)
        .Value("Elastic", ScrollRect::MovementType::Elastic)
        .Value("Clamped", ScrollRect::MovementType::Clamped);
    // The scroll position is bound three ways, for both axes together and for each axis alone, so
    // writing more than one of them touches the same position again.
    TypeRegistry::Register<ScrollRect>("rt.ScrollRect")
        .Property("movementType", &ScrollRect::movementType, &ScrollRect::SetMovementType)
        .Property("content", &ScrollRect::content, &ScrollRect::SetContent)
        .Property("viewport", &ScrollRect::viewport, &ScrollRect::SetViewport)
        .Property("horizontal", &ScrollRect::horizontal, &ScrollRect::SetHorizontal)
        .Property("vertical", &ScrollRect::vertical, &ScrollRect::SetVertical)
        .Property("elasticity", &ScrollRect::elasticity, &ScrollRect::SetElasticity)
        .Property("inertia", &ScrollRect::inertia, &ScrollRect::SetInertia)
        .Property("decelerationRate", &ScrollRect::decelerationRate,
                  &ScrollRect::SetDecelerationRate)
        .Property("scrollSensitivity", &ScrollRect::scrollSensitivity,
                  &ScrollRect::SetScrollSensitivity)
        .Property("velocity", &ScrollRect::velocity, &ScrollRect::SetVelocity)
        .Property("normalizedPosition", &ScrollRect::normalizedPosition,
                  &ScrollRect::SetNormalizedPosition)
        .Property("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
                  &ScrollRect::SetHorizontalNormalizedPosition)
        .Property("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
                  &ScrollRect::SetVerticalNormalizedPosition)
        .Property("horizontalScrollbar", &ScrollRect::horizontalScrollbar,
                  &ScrollRect::SetHorizontalScrollbar)
        .Property("verticalScrollbar", &ScrollRect::verticalScrollbar,
                  &ScrollRect::SetVerticalScrollbar);
    // The text goes through a lambda for the same reason as the canvas's layer name: one string
    // in, no result out.
    TypeRegistry::Register<InputField>("rt.InputField")
        .Property("text", &InputField::text,
                  [](InputField& field, const std::string& text) { field.SetText(text); })
        .Property("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit)
        .Property("interactable", &InputField::interactable, &InputField::SetInteractable);
    TypeRegistry::Register<Mask>("rt.Mask").Property("showMaskGraphic", &Mask::showMaskGraphic,
                                                     &Mask::SetShowMaskGraphic);
    TypeRegistry::Register<Shadow>("rt.Shadow")
        .Property("effectColor", &Shadow::effectColor, &Shadow::SetEffectColor)
        .Property("effectDistance", &Shadow::effectDistance, &Shadow::SetEffectDistance);
    TypeRegistry::Register<ContentSizeFitter>("rt.ContentSizeFitter");
    TypeRegistry::Register<Outline>("rt.Outline");
    // The camera is no UI element but is registered in the same run. Its rect can be written,
    // unlike the one of "rt.RectTransform".
    TypeRegistry::Register<Camera>("rt.Camera")
        .Property("orthographic", &Camera::orthographic, &Camera::SetOrthographic)
        .Property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
        .Property("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize)
        .Property("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane)
        .Property("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane)
        .Property("rect", &Camera::rect, &Camera::SetRect);
    // The second table: each component registered above has its line here too.
    // ScrollRect::MovementType has none, as it is an enum and not a component.
    ComponentAdders::Register<RectTransform>();
    ComponentAdders::Register<Button>();
    ComponentAdders::Register<EventSystem>();
    ComponentAdders::Register<EventTrigger>();
    ComponentAdders::Register<Slider>();
    ComponentAdders::Register<Scrollbar>();
    ComponentAdders::Register<ScrollRect>();
    ComponentAdders::Register<InputField>();
    ComponentAdders::Register<Mask>();
    ComponentAdders::Register<Shadow>();
    ComponentAdders::Register<ContentSizeFitter>();
    ComponentAdders::Register<Outline>();
    ComponentAdders::Register<Canvas>();
    ComponentAdders::Register<CanvasScaler>();
    ComponentAdders::Register<CanvasGroup>();
    ComponentAdders::Register<GraphicRaycaster>();
    ComponentAdders::Register<Text>();
    ComponentAdders::Register<Image>();
    ComponentAdders::Register<RawImage>();
    ComponentAdders::Register<Camera>();
    // Runs under the same once flag, so the layout types are registered together with these.
    RegisterLayoutTypes();
  });
}

}  // namespace rt
