#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "runtime/skeleton/skeleton_player.h"

namespace rt {

// What both skeleton components offer on top of their base (a behaviour or a UI graphic): the
// skeleton and its animation state once initialized, a time scale, a per-frame update and mesh
// rebuild, and the rebuild counter.
template <class Base>
class SkeletonHolder : public Base {
 public:
  // Starts over on the data: setup pose, no animations (the earlier ones' handlers let go).
  void Initialize(std::shared_ptr<const SkeletonData> data) {
    player_ = data ? std::make_unique<SkeletonPlayer>(std::move(data)) : nullptr;
    LateUpdateMesh();
  }
  bool valid() const { return static_cast<bool>(player_); }
  // Both throw std::logic_error before Initialize.
  Skeleton& skeleton() { return Checked().skeleton(); }
  AnimationState& state() { return Checked().state(); }
  // The same for the scripts, who may hold them longer than the component lives; none before
  // Initialize.
  std::shared_ptr<Skeleton> sharedSkeleton() const {
    return player_ ? player_->sharedSkeleton() : nullptr;
  }
  std::shared_ptr<AnimationState> sharedState() const {
    return player_ ? player_->sharedState() : nullptr;
  }

  float timeScale() const { return time_scale_; }
  void SetTimeScale(float scale) { time_scale_ = scale; }

  // Moves the animations on by delta seconds (× the time scale) and poses the skeleton.
  void Update(float delta) {
    if (player_) player_->Update(delta * time_scale_);
  }
  // Rebuilds the mesh from the current pose now.
  void LateUpdateMesh() {
    if (!player_) return;
    player_->RebuildMesh();
    MeshRebuilt(player_->skeleton().data());
  }
  const std::vector<SkeletonPlayer::MeshPart>& mesh() const {
    static const std::vector<SkeletonPlayer::MeshPart> kNoMesh;
    return player_ ? player_->mesh() : kNoMesh;
  }
  int meshRebuildCount() const { return player_ ? player_->meshRebuildCount() : 0; }

 protected:
  SkeletonHolder() = default;
  // The copy has the same data in its setup pose, without animations.
  SkeletonHolder(const SkeletonHolder& other) : Base(other), time_scale_(other.time_scale_) {
    if (other.player_) {
      player_ = std::make_unique<SkeletonPlayer>(other.player_->skeleton().sharedData());
    }
  }

  // After every mesh rebuild.
  virtual void MeshRebuilt(const SkeletonData&) {}
  void ReleasePlayer() { player_.reset(); }

 private:
  SkeletonPlayer& Checked() {
    if (!player_) throw std::logic_error("The skeleton component has no skeleton data");
    return *player_;
  }

  std::unique_ptr<SkeletonPlayer> player_;
  float time_scale_ = 1.0f;
};

}  // namespace rt
