/*
 * Keeps each renderer's material slots and its place in a global list of active renderers.
 * materials_ and owned_ run in parallel: owned_[i] is true when slot i holds an instance this
 * renderer made and must destroy. Activation adds the renderer to the list; deactivation,
 * destruction and the destructor take it out through Leave. Both change the list, so no renderer
 * may be activated or deactivated while Active() is being walked.
 */
#include "runtime/render/renderer.h"

#include <algorithm>

#include "runtime/core/transform.h"
#include "runtime/ui/sorting_layer.h"

namespace rt {

// owned_ starts all false, or both renderers would destroy the same instance. active_slot_ keeps
// its default, so the copy is unlisted until it is activated itself.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      enabled_(other.enabled_),
      materials_(other.materials_),
      owned_(other.materials_.size(), false),
      property_block_(other.property_block_),
      sorting_layer_name_(other.sorting_layer_name_),
      sorting_order_(other.sorting_order_) {}

namespace {

std::vector<Renderer*>& ActiveList() {
  // Allocated and never deleted, so a renderer destroyed during static teardown can still leave
  // the list.
  static std::vector<Renderer*>* list = new std::vector<Renderer*>();
  return *list;
}

}  // namespace

Renderer::~Renderer() { Leave(); }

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

void Renderer::Leave() {
  if (active_slot_ == kNotActive) return;
  std::vector<Renderer*>& list = ActiveList();
  // The last renderer fills the gap and learns its new slot, so nothing else shifts: removing A
  // from [A, B, C] gives [C, B].
  list[active_slot_] = list.back();
  list[active_slot_]->active_slot_ = active_slot_;
  list.pop_back();
  active_slot_ = kNotActive;
}

Ref<Material> Renderer::sharedMaterial() const {
  return materials_.empty() ? Ref<Material>() : Ref<Material>(materials_.front());
}

void Renderer::SetSharedMaterial(const Ref<Material>& material) {
  std::vector<Ref<Material>> all = sharedMaterials();
  if (all.empty()) all.emplace_back();
  all.front() = material;
  SetSharedMaterials(all);
}

std::vector<Ref<Material>> Renderer::sharedMaterials() const {
  return std::vector<Ref<Material>>(materials_.begin(), materials_.end());
}

// Ownership follows the material, not the slot: with A owned in [A, B], passing [B, A] keeps A
// owned in slot 1, while passing [B] destroys A.
void Renderer::SetSharedMaterials(const std::vector<Ref<Material>>& materials) {
  std::vector<std::shared_ptr<Material>> next;
  std::vector<bool> owned;
  for (const Ref<Material>& material : materials) {
    Material* held = material.get();
    next.push_back(held ? std::static_pointer_cast<Material>(held->shared_from_this()) : nullptr);
    bool was_owned = false;
    for (std::size_t i = 0; i < materials_.size(); ++i) {
      if (held && materials_[i].get() == held && owned_[i]) was_owned = true;
    }
    owned.push_back(was_owned);
  }
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    const bool kept = std::find(next.begin(), next.end(), materials_[i]) != next.end();
    if (owned_[i] && !kept) Object::DestroyImmediate(Ref<Object>(materials_[i]));
  }
  materials_ = std::move(next);
  owned_ = std::move(owned);
}

Ref<Material> Renderer::InstanceAt(std::size_t i) {
  Material* shared = materials_[i].get();
  if (!Ref<Material>(materials_[i])) return {};
  if (owned_[i]) return Ref<Material>(materials_[i]);
  auto copy = std::make_shared<Material>(*shared);
  // The old name is read before the slot is overwritten, as materials_[i] may be the last owner of
  // shared.
  copy->SetName(shared->name() + " (Instance)");
  materials_[i] = copy;
  owned_[i] = true;
  return Ref<Material>(std::move(copy));
}

Ref<Material> Renderer::material() { return materials_.empty() ? Ref<Material>() : InstanceAt(0); }

std::vector<Ref<Material>> Renderer::materials() {
  std::vector<Ref<Material>> all;
  for (std::size_t i = 0; i < materials_.size(); ++i) all.push_back(InstanceAt(i));
  return all;
}

int Renderer::sortingLayerID() const {
  return SortingLayer::GetLayerValueFromName(sorting_layer_name_);
}

Bounds Renderer::bounds() const {
  Ref<Transform> at = transform();
  return Bounds(at ? at->position() : Vector3(), Vector3());
}

void Renderer::HandleDestroyed() {
  Leave();
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    if (owned_[i]) Object::DestroyImmediate(Ref<Object>(materials_[i]));
  }
  materials_.clear();
  owned_.clear();
  Component::HandleDestroyed();
}

// The bits of corner pick hi or lo per axis: 5 is binary 101, so hi.x, lo.y, hi.z. Mapping only
// min and max would not do: a box from -1 to 1 turned 45 degrees about z has both at x = 0, yet
// reaches about 1.41.
Bounds TransformBounds(const Bounds& local, const Transform& transform) {
  const Matrix4x4 m = transform.localToWorldMatrix();
  const Vector3 lo = local.min();
  const Vector3 hi = local.max();
  Bounds world(m.MultiplyPoint3x4(lo), Vector3());
  for (int corner = 1; corner < 8; ++corner) {
    world.Encapsulate(m.MultiplyPoint3x4(
        Vector3(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z)));
  }
  return world;
}

}  // namespace rt
