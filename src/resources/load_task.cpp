#include "resources/load_task.h"

#include <memory>

#include "engine/log.h"

namespace Tessary {

void LoadTask::AddtoError(const std::string& name) {
  if (name.empty()) return;
  m_ErrorList.AddItem(name);
  Log::LogError(name);
}

void LoadTask::AddtoErrorRange(std::span<const std::string> names) {
  for (const std::string& name : names) AddtoError(name);
}

void LoadTask::OnFinished() {
  Raise(PreFinishedEvent);
  Raise(FinishedEvent);
  Raise(PostFinishedEvent);
}

void LoadTask::OnCanceled() {
  Raise(PreFinishedEvent);
  Raise(PostFinishedEvent);
  OnCanceledClean();
}

rt::Routine LoadTask::CoroutineMethod() {
  while (!LoadProcess()) co_yield nullptr;
}

void LoadTask::OnProcess() { Raise(ProcessEvent); }

void LoadTask::Raise(const TaskEvent& event) {
  const std::shared_ptr<rt::SystemObject> self = shared_from_this();
  event.Invoke(self);
}

}  // namespace Tessary
