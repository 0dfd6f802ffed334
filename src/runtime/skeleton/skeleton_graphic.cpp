#include "runtime/skeleton/skeleton_graphic.h"

#include <stdexcept>

#include "runtime/core/time.h"

namespace rt {
namespace {

const std::vector<SkeletonPlayer::MeshPart> kNoMesh;

}  // namespace

SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& other)
    : Graphic(other), time_scale_(other.time_scale_) {
  if (other.player_) player_ = std::make_unique<SkeletonPlayer>(other.player_->skeleton().sharedData());
}

void SkeletonGraphic::Initialize(std::shared_ptr<const SkeletonData> data) {
  player_ = data ? std::make_unique<SkeletonPlayer>(std::move(data)) : nullptr;
  LateUpdateMesh();
}

Skeleton& SkeletonGraphic::skeleton() {
  if (!player_) throw std::logic_error("The skeleton graphic has no skeleton data");
  return player_->skeleton();
}

AnimationState& SkeletonGraphic::state() {
  if (!player_) throw std::logic_error("The skeleton graphic has no skeleton data");
  return player_->state();
}

void SkeletonGraphic::Update(float delta) {
  if (player_) player_->Update(delta * time_scale_);
}

void SkeletonGraphic::LateUpdateMesh() {
  if (player_) player_->RebuildMesh();
}

const std::vector<SkeletonPlayer::MeshPart>& SkeletonGraphic::mesh() const {
  return player_ ? player_->mesh() : kNoMesh;
}

void SkeletonGraphic::Update() { Update(Time::deltaTime()); }

void SkeletonGraphic::LateUpdate() { LateUpdateMesh(); }

}  // namespace rt
