#include "engine/engine_behaviour.h"

#include <string>

void EngineBehaviour::Awake() {
  if (m_system) return;
  m_system = std::make_shared<Tessary::EngineSystem>();
  m_system->Init(rt::Ref<rt::Behaviour>(this), false, nullptr);
  m_system->AddPersistObject(gameObject());
  m_system->SetRelativePath(std::string());
}
