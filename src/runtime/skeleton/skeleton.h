#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/math/color.h"
#include "runtime/math/vector2.h"
#include "runtime/skeleton/skeleton_data.h"

namespace rt {

// One posed instance of skeleton data: each bone's current local pose, each slot's shown
// attachment, the skin and the tint (RGBA, alpha included) applied to every slot.
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float a() const { return color_.a; }
  void SetA(float alpha) { color_.a = alpha; }

  // The skin whose attachments replace the slots' own; empty for none. Throws
  // std::invalid_argument for a skin the data does not have.
  const std::string& skin() const { return skin_; }
  void SetSkin(std::string_view name);

  BonePose& bone(int index) { return bones_[static_cast<std::size_t>(index)]; }
  const BonePose& bone(int index) const { return bones_[static_cast<std::size_t>(index)]; }
  // The attachment the slot shows now (after the skin), empty for none.
  std::string attachment(int slot) const;
  void SetAttachment(int slot, std::string name) {
    attachments_[static_cast<std::size_t>(slot)] = std::move(name);
  }

  // Bones and slots back to the data's setup pose (skin and colour stay).
  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();

  // The bone's origin in the skeleton's space, through its parents.
  Vector2 BoneWorldPosition(int index) const;

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<BonePose> bones_;
  std::vector<std::string> attachments_;
  std::string skin_;
  Color color_ = Color::white();
};

}  // namespace rt
