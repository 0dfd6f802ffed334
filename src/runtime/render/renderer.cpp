#include "runtime/render/renderer.h"

#include "runtime/core/transform.h"

namespace rt {
namespace {

std::vector<Renderer*>& ActiveList() {
  static std::vector<Renderer*>* list = new std::vector<Renderer*>();
  return *list;
}

}  // namespace

Renderer::~Renderer() { Leave(); }

Bounds Renderer::bounds() const {
  Ref<Transform> t = transform();
  return Bounds(t ? t->position() : Vector3(), Vector3());
}

Bounds Renderer::LocalToWorld(const Bounds& local) const {
  Ref<Transform> t = transform();
  if (!t) return local;
  const Matrix4x4 world = t->localToWorldMatrix();
  const Vector3 lo = local.min();
  const Vector3 hi = local.max();
  Bounds result(world.MultiplyPoint3x4(lo), Vector3());
  for (int corner = 1; corner < 8; ++corner) {
    result.Encapsulate(world.MultiplyPoint3x4(
        {corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z}));
  }
  return result;
}

const std::vector<Renderer*>& Renderer::Active() { return ActiveList(); }

void Renderer::HandleActivated() {
  if (active_slot_ != kNotActive) return;
  active_slot_ = ActiveList().size();
  ActiveList().push_back(this);
}

void Renderer::HandleDeactivated() {
  Leave();
  visible_ = false;
}

void Renderer::HandleDestroyed() { Leave(); }

void Renderer::Leave() {
  if (active_slot_ == kNotActive) return;
  std::vector<Renderer*>& list = ActiveList();
  list[active_slot_] = list.back();
  list[active_slot_]->active_slot_ = active_slot_;
  list.pop_back();
  active_slot_ = kNotActive;
}

}  // namespace rt
