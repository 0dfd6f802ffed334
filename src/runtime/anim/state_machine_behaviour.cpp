/*
 * Maps type names to factories under a mutex, so Register and Create may run on different threads.
 * Create looks up the entry's type and lets the factory found there build the instance.
 */
#include "runtime/anim/state_machine_behaviour.h"

#include <map>
#include <mutex>
#include <utility>

#include "runtime/core/debug_log.h"

namespace rt {
namespace {

struct Factories {
  std::mutex mutex;
  std::map<std::string, StateMachineBehaviour::Factory, std::less<>> byType;
};

Factories& Registered() {
  static Factories factories;
  return factories;
}

}  // namespace

void StateMachineBehaviour::Register(std::string type, Factory factory) {
  Factories& factories = Registered();
  std::lock_guard lock(factories.mutex);
  factories.byType[std::move(type)] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(
    const StateBehaviourDefinition& entry) {
  // Copied out so that it runs without the lock: a factory that itself calls Register or Create
  // would otherwise lock the mutex twice.
  Factory factory;
  {
    Factories& factories = Registered();
    std::lock_guard lock(factories.mutex);
    auto found = factories.byType.find(entry.type);
    if (found != factories.byType.end()) factory = found->second;
  }
  if (!factory) {
    Debug::LogWarning("The state machine behaviour '" + entry.type + "' is not known.");
    return nullptr;
  }
  return factory(entry);
}

}  // namespace rt
