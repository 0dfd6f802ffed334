/*
 * Turns the skeleton's current slots into a flat list of parts, replacing the previous list whole.
 */
#include "runtime/skeleton/skeleton_player.h"

namespace rt {

void SkeletonPlayer::RebuildMesh() {
  mesh_.clear();
  const SkeletonData& data = skeleton_->data();
  const Color tint = skeleton_->color();
  for (std::size_t i = 0; i < data.slots().size(); ++i) {
    const SlotData& slot = data.slots()[i];
    std::string attachment = skeleton_->attachment(static_cast<int>(i));
    // Slots without an attachment are skipped, so a part's index can be lower than its slot's.
    if (attachment.empty()) continue;
    mesh_.push_back({slot.name, std::move(attachment), skeleton_->BoneWorldPosition(slot.bone),
                     Color(slot.color.r * tint.r, slot.color.g * tint.g, slot.color.b * tint.b,
                           slot.color.a * tint.a)});
  }
  ++mesh_rebuilds_;
}

}  // namespace rt
