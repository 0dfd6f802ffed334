/*
 * Keeps a changeable pose over shared, constant skeleton data. Bone poses and slot attachments are
 * copied from the setup pose, at the same indices as the data's bones and slots. The skin is
 * applied when an attachment is read, so changing it rewrites no slot.
 */
#include "runtime/skeleton/skeleton.h"

#include <cmath>
#include <stdexcept>

namespace rt {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  SetToSetupPose();
}

void Skeleton::SetSkin(std::string_view name) {
  if (!name.empty() && data_->skins().find(name) == data_->skins().end()) {
    throw std::invalid_argument("Skin not found: " + std::string(name));
  }
  skin_ = std::string(name);
}

std::string Skeleton::attachment(int slot) const {
  const std::string& shown = attachments_[static_cast<std::size_t>(slot)];
  // A slot showing nothing stays empty under any skin. The lookup below needs no end check, as
  // SetSkin lets in only names the data has.
  if (shown.empty() || skin_.empty()) return shown;
  const auto& skin = data_->skins().find(skin_)->second;
  auto it = skin.find(data_->slots()[static_cast<std::size_t>(slot)].name);
  return it == skin.end() ? shown : it->second;
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  bones_.resize(data_->bones().size());
  for (std::size_t i = 0; i < bones_.size(); ++i) bones_[i] = data_->bones()[i].setup;
}

void Skeleton::SetSlotsToSetupPose() {
  attachments_.resize(data_->slots().size());
  for (std::size_t i = 0; i < attachments_.size(); ++i) {
    attachments_[i] = data_->slots()[i].attachment;
  }
}

Vector2 Skeleton::BoneWorldPosition(int index) const {
  Vector2 point;
  // Each step applies scale, rotation, then offset: a child at (10, 0) under a root at (5, 0)
  // turned 90 degrees lands at (5, 10).
  for (int i = index; i >= 0; i = data_->bones()[static_cast<std::size_t>(i)].parent) {
    const BonePose& pose = bones_[static_cast<std::size_t>(i)];
    const float radians = pose.rotation * 3.14159265358979f / 180.0f;
    const float x = point.x * pose.scaleX;
    const float y = point.y * pose.scaleY;
    point = Vector2(x * std::cos(radians) - y * std::sin(radians) + pose.x,
                    x * std::sin(radians) + y * std::cos(radians) + pose.y);
  }
  return point;
}

}  // namespace rt
