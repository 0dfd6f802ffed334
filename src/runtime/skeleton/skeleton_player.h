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
// Skeleton and state are shared so the scripts may hold them safely; when the player goes (its
// component destroyed or given new data) the state's tracks are cleared, letting their handlers
// go.
class SkeletonPlayer {
 public:
  struct MeshPart {
    std::string slot;
    std::string attachment;
    Vector2 position;
    Color color;
  };

  explicit SkeletonPlayer(std::shared_ptr<const SkeletonData> data)
      : skeleton_(std::make_shared<Skeleton>(data)),
        state_(std::make_shared<AnimationState>(std::move(data))) {}
  ~SkeletonPlayer() { state_->ClearTracks(); }
  SkeletonPlayer(const SkeletonPlayer&) = delete;
  SkeletonPlayer& operator=(const SkeletonPlayer&) = delete;

  Skeleton& skeleton() { return *skeleton_; }
  AnimationState& state() { return *state_; }
  const std::shared_ptr<Skeleton>& sharedSkeleton() const { return skeleton_; }
  const std::shared_ptr<AnimationState>& sharedState() const { return state_; }

  // Advances the animations and poses the skeleton.
  void Update(float delta) {
    state_->Update(delta);
    state_->Apply(*skeleton_);
  }
  void RebuildMesh();
  const std::vector<MeshPart>& mesh() const { return mesh_; }
  int meshRebuildCount() const { return mesh_rebuilds_; }

 private:
  std::shared_ptr<Skeleton> skeleton_;
  std::shared_ptr<AnimationState> state_;
  std::vector<MeshPart> mesh_;
  int mesh_rebuilds_ = 0;
};

}  // namespace rt
