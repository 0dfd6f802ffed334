#pragma once

#include "runtime/core/behaviour.h"
#include "runtime/math/color.h"
#include "runtime/ui/event_handlers.h"

namespace rt {

class Graphic;

// The colours a colour-tint transition fades its target graphic to, times the multiplier.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
};

// A UI control the pointer can press: it is interactable or not (canvas groups above it can
// make it not), and shows its state (normal, highlighted while the pointer is over it, pressed,
// disabled) through its transition. Only the colour tint is played here; an animation
// transition is the state machine's to play.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap, Animation };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
  // Keyboard and pad navigation between controls; None takes the control out of it.
  enum class NavigationMode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Interactable, and no canvas group above it (up to one that ignores its parents) forbids it.
  bool IsInteractable() const;
  Transition transition() const { return transition_; }
  void SetTransition(Transition transition) { transition_ = transition; }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);
  const Ref<Graphic>& targetGraphic() const { return target_graphic_; }
  void SetTargetGraphic(const Ref<Graphic>& graphic);
  NavigationMode navigationMode() const { return navigation_mode_; }
  void SetNavigationMode(NavigationMode mode) { navigation_mode_ = mode; }
  SelectionState currentSelectionState() const;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

 protected:
  Selectable() = default;
  Selectable(const Selectable& other) = default;

  // Without a target graphic, the graphic of its own object becomes it.
  void Awake() override;
  void OnEnable() override { Evaluate(); }
  void OnDisable() override;
  // Shows the current state through the transition.
  void Evaluate();

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Ref<Graphic> target_graphic_;
  NavigationMode navigation_mode_ = NavigationMode::Automatic;
  bool pointer_inside_ = false;
  bool pointer_down_ = false;
};

}  // namespace rt
