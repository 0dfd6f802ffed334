#include "runtime/java/java_messages.h"

#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/core/guarded_call.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"

namespace rt::java {
namespace {

struct Message {
  std::string object;
  std::string method;
  std::string text;
};

struct State {
  std::mutex mutex;
  std::vector<Message> queued;
  std::map<std::pair<std::string, std::type_index>,
           std::function<std::function<void()>(Component&, const std::string&)>>
      receivers;
  // The player whose frames deliver, and the liveness of its hook.
  Player* player = nullptr;
  std::weak_ptr<bool> hook_alive;
};

State& Shared() {
  static State* state = new State();
  return *state;
}

constexpr int kDeliverOrder = std::numeric_limits<int>::min() + 2;

}  // namespace

void JavaMessages::Register(std::string method, std::type_index type, Receiver receiver) {
  std::lock_guard lock(Shared().mutex);
  Shared().receivers.insert_or_assign({std::move(method), type}, std::move(receiver));
}

void JavaMessages::Send(std::string objectName, std::string method, std::string message) {
  std::lock_guard lock(Shared().mutex);
  Shared().queued.push_back({std::move(objectName), std::move(method), std::move(message)});
}

void JavaMessages::EnsurePump() {
  Player* player = Player::Current();
  if (player == nullptr) return;
  State& state = Shared();
  if (state.player == player && !state.hook_alive.expired()) return;
  auto alive = std::make_shared<bool>(true);
  player->AddFrameHook(
      FramePhase::Input, [alive] { Deliver(); }, kDeliverOrder);
  state.player = player;
  state.hook_alive = alive;
}

void JavaMessages::Deliver() {
  std::vector<Message> messages;
  std::vector<std::pair<std::string, Receiver>> receivers;
  {
    std::lock_guard lock(Shared().mutex);
    messages.swap(Shared().queued);
    if (messages.empty()) return;
    for (const auto& [key, receiver] : Shared().receivers) receivers.emplace_back(key.first, receiver);
  }
  for (const Message& message : messages) {
    Ref<SceneObject> target = SceneObject::Find(message.object);
    if (!target) {
      Debug::LogWarning("SendMessage: object " + message.object + " not found!");
      continue;
    }
    bool received = false;
    for (const Ref<Component>& component : target->GetComponents<Component>()) {
      for (const auto& [method, receiver] : receivers) {
        if (method != message.method || !component) continue;
        if (std::function<void()> call = receiver(*component, message.text)) {
          received = true;
          GuardedCall(call);
        }
      }
    }
    if (!received) Debug::LogWarning("SendMessage " + message.method + " has no receiver!");
  }
}

void JavaMessages::Clear() {
  std::lock_guard lock(Shared().mutex);
  Shared().queued.clear();
}

}  // namespace rt::java
