#pragma once

#include <cstddef>
#include <vector>

namespace rt {

class Behaviour;

// The behaviours that are active and enabled, in the order they became so; what the player
// calls each frame. A behaviour leaving the list leaves a hole until the end of the frame, so
// callbacks may enable, disable and destroy behaviours while a pass runs. Behaviours added
// during a pass wait for the next one.
class BehaviourRegistry {
 public:
  void Add(Behaviour& behaviour);
  void Remove(Behaviour& behaviour);

  // Start for every listed behaviour not yet started.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  // Calls fn for every listed behaviour, started or not.
  template <class F>
  void ForEach(F&& fn) {
    const std::size_t count = list_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (Behaviour* behaviour = list_[i]) {
        fn(*behaviour);
      }
    }
  }

  // Closes the holes; only between passes.
  void Compact();
  // Forgets every behaviour without calling any.
  void Clear();

 private:
  template <class Callback>
  void RunStarted(Callback callback);

  std::vector<Behaviour*> list_;
  std::size_t holes_ = 0;
  std::size_t unstarted_ = 0;
};

}  // namespace rt
