#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Tessary {

// An open-addressing hash index from names to the positions 0, 1, 2... of a list its owner
// keeps. It stores only positions and the high half of each name's hash (which also places the
// slot, so growing needs no names), and asks the owner for the name at a position through
// `nameAt`, so a name is stored once, in the list.
class NameSlots {
 public:
  template <class NameAt>
  std::optional<std::uint32_t> Find(std::string_view name, const NameAt& nameAt) const {
    if (m_Slots.empty()) return std::nullopt;
    const std::uint64_t hash = Hash(name);
    for (std::size_t i = Home(hash);; i = (i + 1) & Mask()) {
      const std::uint64_t slot = m_Slots[i];
      if (slot == 0) return std::nullopt;
      if (Matches(slot, hash) && nameAt(PositionOf(slot)) == name) return PositionOf(slot);
    }
  }

  // The position of the name, or, when it has none, `position` entered for it; true when
  // entered.
  template <class NameAt>
  std::pair<std::uint32_t, bool> Insert(std::string_view name, std::uint32_t position,
                                        const NameAt& nameAt) {
    if ((m_Used + 1) * 2 > m_Slots.size()) Grow();
    const std::uint64_t hash = Hash(name);
    for (std::size_t i = Home(hash);; i = (i + 1) & Mask()) {
      const std::uint64_t slot = m_Slots[i];
      if (slot == 0) {
        m_Slots[i] = SlotOf(position, hash);
        ++m_Used;
        return {position, true};
      }
      if (Matches(slot, hash) && nameAt(PositionOf(slot)) == name) return {PositionOf(slot), false};
    }
  }

  std::size_t size() const { return m_Used; }

 private:
  static std::uint64_t Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }
  // A slot holds position + 1 in its low half (0 marks an empty slot), hash bits in its high.
  static std::uint64_t SlotOf(std::uint32_t position, std::uint64_t hash) {
    return (hash & 0xFFFFFFFF00000000ull) | (static_cast<std::uint64_t>(position) + 1);
  }
  static std::uint32_t PositionOf(std::uint64_t slot) {
    return static_cast<std::uint32_t>(slot & 0xFFFFFFFFull) - 1;
  }
  static bool Matches(std::uint64_t slot, std::uint64_t hash) {
    return (slot >> 32) == (hash >> 32);
  }
  std::size_t Mask() const { return m_Slots.size() - 1; }
  // The first slot tried for a hash (or for the hash half a slot holds).
  std::size_t Home(std::uint64_t hash) const { return (hash >> 32) & Mask(); }

  void Grow() {
    std::vector<std::uint64_t> old = std::move(m_Slots);
    m_Slots.assign(old.empty() ? 16 : old.size() * 2, 0);
    for (const std::uint64_t slot : old) {
      if (slot == 0) continue;
      std::size_t i = Home(slot);
      while (m_Slots[i] != 0) i = (i + 1) & Mask();
      m_Slots[i] = slot;
    }
  }

  std::vector<std::uint64_t> m_Slots;
  std::size_t m_Used = 0;
};

}  // namespace Tessary
