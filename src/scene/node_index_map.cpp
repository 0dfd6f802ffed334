/*
 * Hashes node addresses into a table whose size is a power of two; Find and Insert walk the same
 * probe sequence, wrapping at the end through the mask.
 */
#include "scene/node_index_map.h"

namespace Pathfinding {

namespace {

constexpr std::size_t kInitialSlots = 1024;

}  // namespace

NodeIndexMap::NodeIndexMap() : slots_(kInitialSlots), mask_(kInitialSlots - 1) {}

std::size_t NodeIndexMap::SlotOf(const INode* node) const {
  // Fibonacci hashing of the address; the low bits of a heap address carry little.
  const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node));
  return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
}

std::uint32_t NodeIndexMap::Find(const INode* node) const {
  for (std::size_t i = SlotOf(node);; i = (i + 1) & mask_) {
    const Slot& slot = slots_[i];
    if (slot.node == node) return slot.index;
    if (slot.node == nullptr) return kNone;
  }
}

void NodeIndexMap::Insert(const INode* node, std::uint32_t index) {
  // At least half the slots stay empty, and an empty slot is what ends a failed search: with 1024
  // slots, the 513th insert doubles the table first.
  if ((count_ + 1) * 2 > slots_.size()) Grow();
  std::size_t i = SlotOf(node);
  while (slots_[i].node != nullptr) i = (i + 1) & mask_;
  slots_[i] = {node, index};
  ++count_;
}

void NodeIndexMap::Grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  // SlotOf reads the mask, so it must match the new size before the entries are placed again.
  mask_ = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.node == nullptr) continue;
    std::size_t i = SlotOf(slot.node);
    while (slots_[i].node != nullptr) i = (i + 1) & mask_;
    slots_[i] = slot;
  }
}

}  // namespace Pathfinding
