#include "runtime/skeleton/skeleton_animation.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"

namespace rt {
namespace {

std::vector<SkeletonAnimation*>& Culled() {
  static std::vector<SkeletonAnimation*>* list = new std::vector<SkeletonAnimation*>();
  return *list;
}

const std::vector<SkeletonPlayer::MeshPart> kNoMesh;

}  // namespace

SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Behaviour(other), time_scale_(other.time_scale_), culling_(other.culling_) {
  if (other.player_) player_ = std::make_unique<SkeletonPlayer>(other.player_->skeleton().sharedData());
}

SkeletonAnimation::~SkeletonAnimation() { Leave(); }

void SkeletonAnimation::Initialize(std::shared_ptr<const SkeletonData> data) {
  player_ = data ? std::make_unique<SkeletonPlayer>(std::move(data)) : nullptr;
  if (player_) LateUpdateMesh();
}

Skeleton& SkeletonAnimation::skeleton() {
  if (!player_) throw std::logic_error("The skeleton component has no skeleton data");
  return player_->skeleton();
}

AnimationState& SkeletonAnimation::state() {
  if (!player_) throw std::logic_error("The skeleton component has no skeleton data");
  return player_->state();
}

void SkeletonAnimation::Update(float delta) {
  if (player_) player_->Update(delta * time_scale_);
}

void SkeletonAnimation::LateUpdateMesh() {
  if (!player_) return;
  player_->RebuildMesh();
  if (Ref<MeshRenderer> renderer = meshRenderer()) {
    renderer->SetLocalBounds(player_->skeleton().data().bounds());
  }
}

const std::vector<SkeletonPlayer::MeshPart>& SkeletonAnimation::mesh() const {
  return player_ ? player_->mesh() : kNoMesh;
}

Ref<MeshRenderer> SkeletonAnimation::meshRenderer() const {
  Ref<SceneObject> go = gameObject();
  return go ? go->GetComponent<MeshRenderer>() : Ref<MeshRenderer>();
}

void SkeletonAnimation::Awake() {
  Ref<SceneObject> go = gameObject();
  if (go && !go->GetComponent<MeshRenderer>()) go->AddComponent<MeshRenderer>();
  if (player_) LateUpdateMesh();
  Join();
}

void SkeletonAnimation::Update() { Update(Time::deltaTime()); }

void SkeletonAnimation::LateUpdate() { LateUpdateMesh(); }

void SkeletonAnimation::OnDestroy() {
  Leave();
  player_.reset();
}

void SkeletonAnimation::Join() {
  if (listed_) return;
  Culled().push_back(this);
  listed_ = true;
}

void SkeletonAnimation::Leave() {
  if (!listed_) return;
  std::erase(Culled(), this);
  listed_ = false;
}

void SkeletonAnimation::AttachCulling(Player& player) {
  player.AddFrameHook(FramePhase::Render, &SkeletonAnimation::UpdateCulling, kCullingOrder);
}

void SkeletonAnimation::UpdateCulling() {
  // A copy: enabling runs OnEnable, which may add or destroy skeletons.
  const std::vector<SkeletonAnimation*> skeletons = Culled();
  for (SkeletonAnimation* skeleton : skeletons) {
    if (std::find(Culled().begin(), Culled().end(), skeleton) == Culled().end()) continue;
    if (!skeleton->culling_ || skeleton->IsDestroying()) continue;
    Ref<MeshRenderer> renderer = skeleton->meshRenderer();
    skeleton->SetEnabled(renderer && renderer->isVisible());
  }
}

}  // namespace rt
