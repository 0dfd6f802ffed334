#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "runtime/assets/material.h"
#include "runtime/core/component.h"
#include "runtime/math/bounds.h"
#include "runtime/render/material_property_block.h"

namespace rt {

// Base of the components that draw their object: the materials it draws with, the property
// block on top of them, its place in the sorting layers and the world box it covers. Whether
// some camera sees it is reported by the camera pass that renders the frame
// (RendererVisibility); until one does, a renderer is not visible.
class Renderer : public Component {
 public:
  Renderer() = default;
  // The copy draws with the same materials and owns none of them.
  Renderer(const Renderer& other);
  ~Renderer() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool isVisible() const { return visible_; }
  // Set by the camera pass for the frame it rendered.
  void SetVisible(bool visible) { visible_ = visible; }

  // The first material as assigned (shared with whatever else uses it), or none.
  Ref<Material> sharedMaterial() const;
  void SetSharedMaterial(const Ref<Material>& material);
  std::vector<Ref<Material>> sharedMaterials() const;
  void SetSharedMaterials(const std::vector<Ref<Material>>& materials);
  // The renderer's own copy of its first material: made on first access from the shared one,
  // named "<name> (Instance)", and from then on also its shared material. None without a
  // material. The copies a renderer made are destroyed with it.
  Ref<Material> material();
  void SetMaterial(const Ref<Material>& material) { SetSharedMaterial(material); }
  // The renderer's own copies of every material, made as material() makes the first.
  std::vector<Ref<Material>> materials();

  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = property_block_; }
  void SetPropertyBlock(const MaterialPropertyBlock& block) { property_block_ = block; }
  bool HasPropertyBlock() const { return !property_block_.isEmpty(); }

  // The sorting layer by name ("Default" at first) and the order inside it.
  const std::string& sortingLayerName() const { return sorting_layer_name_; }
  void SetSortingLayerName(std::string name) { sorting_layer_name_ = std::move(name); }
  // The layer's place in the sorting-layer table, -1 for a name it does not hold.
  int sortingLayerID() const;
  int sortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int order) { sorting_order_ = order; }

  // The world-space box of what it draws; the base covers its object's position only.
  virtual Bounds bounds() const;

  // The renderers of active objects, in no particular order (main thread only).
  static const std::vector<Renderer*>& Active();

 protected:
  void HandleActivated() override;
  void HandleDeactivated() override;
  void HandleDestroyed() override;

 private:
  static constexpr std::size_t kNotActive = static_cast<std::size_t>(-1);

  void Leave();

  // The own copy of slot i, made when it is not one yet.
  Ref<Material> InstanceAt(std::size_t i);

  bool enabled_ = true;
  bool visible_ = false;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;
  MaterialPropertyBlock property_block_;
  std::string sorting_layer_name_ = "Default";
  int sorting_order_ = 0;
  std::size_t active_slot_ = kNotActive;
};

// The world box of a local box mapped by a transform's matrix: the box around its eight
// mapped corners.
Bounds TransformBounds(const Bounds& local, const Transform& transform);

}  // namespace rt
