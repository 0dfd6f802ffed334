/*
 * Compares the colliders reported this frame with those already faded and starts colour tweens
 * only for the differences. SetHitCollider gathers reports, LateUpdate consumes them and then
 * empties the list for the next frame.
 */
#include "scene/building_transparent_manager.h"

#include <algorithm>

#include "ui/game_util.h"

namespace Quillory {
namespace {

constexpr float kFadeDuration = 0.1f;
const rt::Color kFaded{1.0f, 1.0f, 1.0f, 0.5f};
const rt::Color kOpaque{1.0f, 1.0f, 1.0f, 1.0f};

// By identity: a destroyed collider matches nothing.
bool Contains(const std::vector<rt::Ref<rt::Collider>>& set, const rt::Collider* collider) {
  return collider && std::any_of(set.begin(), set.end(), [collider](const auto& member) {
           return member.get() == collider;
         });
}

}  // namespace

void BuildingTransparentManager::SetDetectEnabled(bool enable) {
  detect_enabled_ = enable;
  changed_.clear();
  Clear();
}

void BuildingTransparentManager::SetHitCollider(const rt::Ref<rt::Collider>& c) {
  if (!detect_enabled_ || !c || Contains(hit_this_frame_, c.get())) return;
  hit_this_frame_.push_back(c.Weak());
}

void BuildingTransparentManager::Clear() { hit_this_frame_.clear(); }

void BuildingTransparentManager::LateUpdate() {
  if (!detect_enabled_) return;
  for (const rt::Ref<rt::Collider>& hit : hit_this_frame_) {
    // A building that is already faded gets no second tween, so staying hidden behind it does not
    // restart the fade.
    if (!hit || Contains(changed_, hit.get())) continue;
    GameUtil::DoColor(hit->gameObject(), kFaded, kFadeDuration);
    changed_.push_back(hit);
  }
  for (const rt::Ref<rt::Collider>& faded : changed_) {
    if (faded && !Contains(hit_this_frame_, faded.get())) {
      GameUtil::DoColor(faded->gameObject(), kOpaque, kFadeDuration);
    }
  }
  // Done after the loop above, which still iterates changed_. Destroyed colliders match nothing in
  // Contains, so they are dropped here too, without a colour tween.
  std::erase_if(changed_, [this](const rt::Ref<rt::Collider>& faded) {
    return !Contains(hit_this_frame_, faded.get());
  });
  Clear();
}

}  // namespace Quillory
