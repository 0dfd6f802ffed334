#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "runtime/core/actions.h"

namespace Quillory {

// Callbacks without arguments, called in the order they were added. Adding and removing swap in
// a new list under a lock, so changes from several threads are never lost; Invoke calls the list
// as it stood when it began, so a callback may add or remove callbacks.
class ActionList {
 public:
  // Returns the id for Remove, unique in the process.
  std::uint64_t Add(ACTION action) {
    const std::uint64_t id = nextId_.fetch_add(1);
    Change([&](Entries& entries) { entries.push_back({id, std::make_shared<ACTION>(action)}); });
    return id;
  }

  // An unknown id does nothing.
  void Remove(std::uint64_t id) {
    Change([id](Entries& entries) {
      std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
    });
  }

  // An exception from a callback ends the call and reaches the caller.
  void Invoke() const {
    std::shared_ptr<const Entries> snapshot;
    {
      const std::lock_guard lock(mutex_);
      snapshot = entries_;
    }
    for (const Entry& entry : *snapshot) {
      if (*entry.action) (*entry.action)();
    }
  }

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<const ACTION> action;
  };
  using Entries = std::vector<Entry>;

  template <class Edit>
  void Change(Edit edit) {
    const std::lock_guard lock(mutex_);
    auto changed = std::make_shared<Entries>(*entries_);
    edit(*changed);
    entries_ = std::move(changed);
  }

  mutable std::mutex mutex_;
  std::shared_ptr<const Entries> entries_ = std::make_shared<const Entries>();
  static inline std::atomic<std::uint64_t> nextId_{1};
};

}  // namespace Quillory
