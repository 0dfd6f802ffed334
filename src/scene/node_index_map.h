#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "scene/inode.h"

namespace Pathfinding {

// Map from node identity to a dense index, for the records of one search: open addressing with
// linear probing, kept at most half full.
class NodeIndexMap {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  NodeIndexMap();

  // The index stored for node, or kNone.
  std::uint32_t Find(const INode* node) const;
  // Starts loading the slot where node would be found.
  void Prefetch(const INode* node) const { __builtin_prefetch(&slots_[SlotOf(node)]); }
  // Stores index for node, which must not be in the map yet.
  void Insert(const INode* node, std::uint32_t index);

 private:
  struct Slot {
    const INode* node = nullptr;
    std::uint32_t index = kNone;
  };

  std::size_t SlotOf(const INode* node) const;
  void Grow();

  std::vector<Slot> slots_;
  std::size_t mask_;
  std::size_t count_ = 0;
};

}  // namespace Pathfinding
