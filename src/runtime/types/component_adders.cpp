/*
 * Maps a component type to the function that adds it to a scene object; a mutex guards the table,
 * and adding a type again replaces its function.
 */
#include "runtime/types/component_adders.h"

#include <mutex>
#include <unordered_map>

namespace rt {
namespace {

struct AdderTable {
  std::mutex mutex;
  std::unordered_map<std::type_index, ComponentAdders::Adder> adders;
};

AdderTable& Table() {
  // Never deleted, so the table stays usable while other statics are destroyed at exit.
  static auto* table = new AdderTable();
  return *table;
}

ComponentAdders::Adder Lookup(std::type_index type) {
  AdderTable& table = Table();
  std::lock_guard lock(table.mutex);
  auto found = table.adders.find(type);
  return found == table.adders.end() ? nullptr : found->second;
}

}  // namespace

void ComponentAdders::Add(std::type_index type, Adder adder) {
  AdderTable& table = Table();
  std::lock_guard lock(table.mutex);
  table.adders[type] = adder;
}

Ref<Component> ComponentAdders::AddTo(SceneObject& object, std::type_index type) {
  // Lookup releases the lock before the adder runs, so an adder may use this table itself.
  Adder adder = Lookup(type);
  return adder ? adder(object) : Ref<Component>();
}

}  // namespace rt
