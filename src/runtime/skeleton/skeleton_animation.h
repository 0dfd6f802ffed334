#pragma once

#include <memory>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/skeleton/skeleton_player.h"

namespace rt {

class Player;

// A skeleton in the world: each frame its animation state moves on by the frame's time × its
// time scale and poses the skeleton (Update), and the mesh is rebuilt from the pose
// (LateUpdate), drawn by the object's mesh renderer (added when missing). With culling on, the
// component turns itself off while its renderer is off-screen and on again once it is seen.
class SkeletonAnimation : public Behaviour {
 public:
  SkeletonAnimation() = default;
  SkeletonAnimation(const SkeletonAnimation& other);
  ~SkeletonAnimation() override;

  // Starts over on the data: setup pose, no animations (the earlier ones' handlers let go).
  void Initialize(std::shared_ptr<const SkeletonData> data);
  bool valid() const { return static_cast<bool>(player_); }
  // Both throw std::logic_error before Initialize.
  Skeleton& skeleton();
  AnimationState& state();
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
  bool culling() const { return culling_; }
  void SetCulling(bool culling) { culling_ = culling; }

  // Moves the animations on by delta seconds (× the time scale) and poses the skeleton.
  void Update(float delta);
  // Rebuilds the mesh from the current pose now.
  void LateUpdateMesh();
  const std::vector<SkeletonPlayer::MeshPart>& mesh() const;
  int meshRebuildCount() const { return player_ ? player_->meshRebuildCount() : 0; }
  Ref<MeshRenderer> meshRenderer() const;

  // The culling pass: in the player's Render phase after the renderer visibility pass.
  static void AttachCulling(Player& player);
  static constexpr int kCullingOrder = 10;
  static void UpdateCulling();

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Join();
  void Leave();

  std::unique_ptr<SkeletonPlayer> player_;
  float time_scale_ = 1.0f;
  bool culling_ = false;
  bool listed_ = false;
};

}  // namespace rt
