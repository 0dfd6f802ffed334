/*
 * Keeps one process-wide table from event name and component type to a receiver, and delivers a
 * clip event by asking each receiver of that name for a call on each component.
 */
#include "runtime/anim/animation_event_receivers.h"

#include <map>
#include <utility>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/core/guarded_call.h"

namespace rt {
namespace {

using ReceiverMap = std::map<std::pair<std::string, std::type_index>,
                             std::function<std::function<void()>(Component&)>>;

ReceiverMap& Receivers() {
  // Never deleted, so the table outlives static objects.
  static auto* receivers = new ReceiverMap();
  return *receivers;
}

}  // namespace

void AnimationEventReceivers::Register(std::string functionName, std::type_index type,
                                       Receiver receiver) {
  Receivers().insert_or_assign({std::move(functionName), type}, std::move(receiver));
}

void AnimationEventReceivers::Deliver(SceneObject& object, const AnimationEvent& event) {
  // Copied out first, so a called method that registers receivers does not disturb the walk.
  std::vector<Receiver> named;
  for (const auto& [key, receiver] : Receivers()) {
    if (key.first == event.functionName) named.push_back(receiver);
  }
  bool received = false;
  for (const Ref<Component>& component : object.GetComponents<Component>()) {
    for (const Receiver& receiver : named) {
      // Tested before each receiver, as an earlier one may have destroyed the component.
      if (!component) break;
      if (std::function<void()> call = receiver(*component)) {
        // Set before the call, so a receiver that throws still counts.
        received = true;
        GuardedCall(call);
      }
    }
  }
  if (!received) {
    Debug::LogError("AnimationEvent '" + event.functionName + "' on animation of '" +
                    object.name() + "' has no receiver!");
  }
}

}  // namespace rt
