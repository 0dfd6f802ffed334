#pragma once

#include <memory>
#include <vector>

#include "runtime/skeleton/skeleton_player.h"
#include "runtime/ui/ui_components.h"

namespace rt {

// A skeleton drawn as a UI graphic: the graphic's colour tints it on top of the skeleton's own.
// Each frame its animation state moves on by the frame's time × its time scale (Update) and
// the mesh is rebuilt from the pose (LateUpdate).
class SkeletonGraphic : public Graphic {
 public:
  SkeletonGraphic() = default;
  SkeletonGraphic(const SkeletonGraphic& other);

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

  void Update(float delta);
  void LateUpdateMesh();
  const std::vector<SkeletonPlayer::MeshPart>& mesh() const;
  int meshRebuildCount() const { return player_ ? player_->meshRebuildCount() : 0; }

 protected:
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override { player_.reset(); }

 private:
  std::unique_ptr<SkeletonPlayer> player_;
  float time_scale_ = 1.0f;
};

}  // namespace rt
