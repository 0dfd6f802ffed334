/*
 * Keeps a handle taken with Weak() to the host behaviour and starts on it the routine each given
 * delegate returns.
 */
#include "engine/task_manager.h"

#include "engine/exceptions.h"

namespace Tessary {

TaskManager::TaskManager(const rt::Ref<rt::Behaviour>& behaviour) : m_Behaviour(behaviour.Weak()) {
  if (!m_Behaviour) throw ArgumentException("Value cannot be null.", "behaviour");
}

void TaskManager::CoroutineTask(const CoroutineTaskDelegate& td) {
  if (!td) return;
  m_Behaviour->StartCoroutine(td());
}

}  // namespace Tessary
