#pragma once

#include <memory>

#include "engine/engine_system.h"
#include "runtime/core/behaviour.h"

// The engine's start for scenes that run without the launcher: when created it makes and
// initialises one engine system on itself (develop mode off, no required version), keeps its
// scene object across scene loads and plays the empty relative path.
class EngineBehaviour : public rt::Behaviour {
 public:
  const std::shared_ptr<Tessary::EngineSystem>& System() const { return m_system; }

 protected:
  void Awake() override;

 private:
  std::shared_ptr<Tessary::EngineSystem> m_system;
};
