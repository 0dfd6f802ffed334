/*
 * Ties a skeleton player to a scene object and switches the component by its renderer's
 * visibility. Awake supplies the filter and renderer, builds the mesh and enters the component in
 * a shared list. The culling pass walks that list, and components it turns off stay listed, so a
 * later pass can turn them on again.
 */
#include "runtime/skeleton/skeleton_animation.h"

#include <algorithm>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"
#include "runtime/render/mesh_filter.h"

namespace rt {
namespace {

std::vector<SkeletonAnimation*>& Culled() {
  static std::vector<SkeletonAnimation*>* list = new std::vector<SkeletonAnimation*>();
  return *list;
}

}  // namespace

// listed_ is left false: the copy is not in the list until its own Awake.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : SkeletonHolder(other), culling_(other.culling_) {}

SkeletonAnimation::~SkeletonAnimation() { Leave(); }

void SkeletonAnimation::MeshRebuilt(const SkeletonData& data) {
  Ref<SceneObject> go = gameObject();
  Ref<MeshFilter> filter = go ? go->GetComponent<MeshFilter>() : Ref<MeshFilter>();
  if (!filter) return;
  // The drawn box as two triangles: what the renderer's bounds and culling see.
  const Vector3 lo = data.bounds().min();
  const Vector3 hi = data.bounds().max();
  Ref<Mesh> mesh = filter->mesh();
  const std::vector<Vector3>& shown = mesh->vertices();
  // Corners 0 and 2 fix the whole box, so an unchanged box skips the upload.
  if (shown.size() == 4 && shown[0] == lo && shown[2] == hi) return;
  mesh->SetVertices({lo, {hi.x, lo.y, 0.0f}, hi, {lo.x, hi.y, 0.0f}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
}

Ref<MeshRenderer> SkeletonAnimation::meshRenderer() const {
  Ref<SceneObject> go = gameObject();
  return go ? go->GetComponent<MeshRenderer>() : Ref<MeshRenderer>();
}

void SkeletonAnimation::Awake() {
  Ref<SceneObject> go = gameObject();
  if (go && !go->GetComponent<MeshFilter>()) go->AddComponent<MeshFilter>();
  if (go && !go->GetComponent<MeshRenderer>()) go->AddComponent<MeshRenderer>();
  // A mesh built by Initialize before the filter existed never reached it, so it is rebuilt here.
  LateUpdateMesh();
  Join();
}

void SkeletonAnimation::Update() { Update(Time::deltaTime()); }

void SkeletonAnimation::OnDestroy() {
  // The destructor calls Leave again; listed_ makes the second call do nothing.
  Leave();
  ReleasePlayer();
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
    // An earlier SetEnabled may have destroyed this one, so the pointer is looked up in the live
    // list before it is followed.
    if (std::find(Culled().begin(), Culled().end(), skeleton) == Culled().end()) continue;
    if (!skeleton->culling_ || skeleton->IsDestroying()) continue;
    Ref<MeshRenderer> renderer = skeleton->meshRenderer();
    skeleton->SetEnabled(renderer && renderer->isVisible());
  }
}

}  // namespace rt
