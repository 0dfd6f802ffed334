#pragma once

#include "runtime/core/behaviour.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/skeleton/skeleton_holder.h"

namespace rt {

class Player;

// A skeleton in the world: each frame its animation state moves on by the frame's time × its
// time scale and poses the skeleton (Update), and the mesh is rebuilt from the pose
// (LateUpdate) into the object's mesh filter and drawn by its mesh renderer (both added when
// missing). With culling on, the component turns itself off while its renderer is off-screen
// and on again once it is seen.
class SkeletonAnimation : public SkeletonHolder<Behaviour> {
 public:
  SkeletonAnimation() = default;
  SkeletonAnimation(const SkeletonAnimation& other);
  ~SkeletonAnimation() override;

  using SkeletonHolder::Update;

  bool culling() const { return culling_; }
  void SetCulling(bool culling) { culling_ = culling; }
  Ref<MeshRenderer> meshRenderer() const;

  // The culling pass: in the player's Render phase after the renderer visibility pass.
  static void AttachCulling(Player& player);
  static constexpr int kCullingOrder = 10;
  static void UpdateCulling();

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override { LateUpdateMesh(); }
  void OnDestroy() override;
  // The mesh becomes the skeleton's drawn box.
  void MeshRebuilt(const SkeletonData& data) override;

 private:
  void Join();
  void Leave();

  bool culling_ = false;
  bool listed_ = false;
};

}  // namespace rt
