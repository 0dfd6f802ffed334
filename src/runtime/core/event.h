#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rt {

// An event with any number of listeners, called in the order they were added. A listener added
// while the event runs waits for the next Invoke; one removed while it runs is not called.
// An exception from a listener ends the Invoke and reaches its caller.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  std::uint64_t AddListener(Listener listener) {
    std::uint64_t id = next_id_++;
    listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
  }

  void RemoveListener(std::uint64_t id) {
    std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
  }

  void Invoke(Args... args) const {
    std::vector<Entry> snapshot = listeners_;
    for (const Entry& entry : snapshot) {
      if (Contains(entry.id)) {
        (*entry.listener)(args...);
      }
    }
  }

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<Listener> listener;
  };

  bool Contains(std::uint64_t id) const {
    for (const Entry& entry : listeners_) {
      if (entry.id == id) {
        return true;
      }
    }
    return false;
  }

  std::vector<Entry> listeners_;
  std::uint64_t next_id_ = 1;
};

}  // namespace rt
