/*
 * Awake records the original colours and a darkened copy; SetColor and ResetColor each hand one of
 * the two lists to Apply. Both lists hold the graphics' colours first and the shadows' after them,
 * and Apply finds a colour by that order alone.
 */
#include "ui/set_color_group.h"

#include "runtime/core/scene_object.h"

void SetColorGroup::Awake() {
  allGraphics = gameObject()->GetComponentsInChildren<rt::Graphic>();
  allShadows = gameObject()->GetComponentsInChildren<rt::Shadow>();
  totalLenght = allGraphics.size() + allShadows.size();
  // Multiplied channel by channel: (0.8, 0.6, 0.4, 1) becomes (0.4, 0.3, 0.2, 1).
  const rt::Color darken{0.5f, 0.5f, 0.5f, 1.0f};
  for (const rt::Ref<rt::Graphic>& graphic : allGraphics) oColors.push_back(graphic->color());
  for (const rt::Ref<rt::Shadow>& shadow : allShadows) oColors.push_back(shadow->effectColor());
  for (const rt::Color& color : oColors) setColors.push_back(color * darken);
}

void SetColorGroup::Apply(const std::vector<rt::Color>& colors) {
  for (std::size_t i = 0; i < allGraphics.size() && i < colors.size(); ++i) {
    // The component may have been destroyed since Awake; the tag is read on each call, so it can
    // change in between.
    const rt::Ref<rt::Graphic>& graphic = allGraphics[i];
    if (graphic && !graphic->CompareTag(kIgnoreTag)) graphic->SetColor(colors[i]);
  }
  for (std::size_t i = 0; i < allShadows.size(); ++i) {
    std::size_t at = allGraphics.size() + i;
    const rt::Ref<rt::Shadow>& shadow = allShadows[i];
    if (at < colors.size() && shadow && !shadow->CompareTag(kIgnoreTag)) {
      shadow->SetEffectColor(colors[at]);
    }
  }
}

void SetColorGroup::SetColor() { Apply(setColors); }
void SetColorGroup::ResetColor() { Apply(oColors); }
