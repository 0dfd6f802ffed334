#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/math/color.h"
#include "runtime/math/vector2.h"
#include "runtime/skeleton/animation_state.h"
#include "runtime/skeleton/skeleton.h"

namespace rt {

// What the skeleton components share: a skeleton, its animation state and the mesh built from
// the pose (one part per slot showing an attachment, at its bone, tinted by slot and skeleton).
class SkeletonPlayer {
 public:
  struct MeshPart {
    std::string slot;
    std::string attachment;
    Vector2 position;
    Color color;
  };

  explicit SkeletonPlayer(std::shared_ptr<const SkeletonData> data)
      : skeleton_(data), state_(std::move(data)) {}

  Skeleton& skeleton() { return skeleton_; }
  AnimationState& state() { return state_; }

  // Advances the animations and poses the skeleton.
  void Update(float delta) {
    state_.Update(delta);
    state_.Apply(skeleton_);
  }
  void RebuildMesh();
  const std::vector<MeshPart>& mesh() const { return mesh_; }
  int meshRebuildCount() const { return mesh_rebuilds_; }

 private:
  Skeleton skeleton_;
  AnimationState state_;
  std::vector<MeshPart> mesh_;
  int mesh_rebuilds_ = 0;
};

}  // namespace rt
