/*
 * While enabled, keeps one render-phase frame hook that fits the width and then the height through
 * Fit.
 */
#include "runtime/ui/content_size_fitter.h"

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/ui/layout_element.h"
#include "runtime/ui/rect_transform.h"

namespace rt {

// The copy takes the fit modes but leaves hook_ at 0, so it registers a hook of its own when
// enabled.
ContentSizeFitter::ContentSizeFitter(const ContentSizeFitter& other)
    : Behaviour(other),
      horizontal_fit_(other.horizontal_fit_),
      vertical_fit_(other.vertical_fit_) {}

void ContentSizeFitter::OnEnable() {
  Player* player = Player::Current();
  // A nonzero hook_ means one is already registered, so a repeated enable adds no second one.
  if (!player || hook_ != 0) return;
  hook_ = player->AddFrameHook(FramePhase::Render, [this] {
    SetLayoutHorizontal();
    SetLayoutVertical();
  });
}

void ContentSizeFitter::OnDisable() {
  Player* player = Player::Current();
  if (player && hook_ != 0) player->RemoveFrameHook(hook_);
  // Cleared even without a player, so a later enable can register again and a second call removes
  // nothing.
  hook_ = 0;
}

void ContentSizeFitter::Fit(int axis, FitMode mode) {
  if (mode == FitMode::Unconstrained) return;
  auto object = gameObject();
  auto rect = object ? object->GetComponent<RectTransform>() : Ref<RectTransform>();
  if (!rect) return;
  float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                        : LayoutUtility::GetPreferredSize(*rect, axis);
  rect->SetSizeWithCurrentAnchors(
      axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace rt
