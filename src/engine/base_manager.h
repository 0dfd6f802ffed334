#pragma once

namespace Tessary {

class EngineSystem;

// Base of the engine system's managers (tasks, resources, files).
class BaseManager {
 public:
  virtual ~BaseManager() = default;

  // The engine this manager was initialised with; null before Init.
  EngineSystem* Engine() const { return m_EngineSystem; }
  // Stores the engine, which owns this manager and outlives it.
  virtual void Init(EngineSystem& engine) { m_EngineSystem = &engine; }

 protected:
  BaseManager() = default;

  EngineSystem* m_EngineSystem = nullptr;
};

}  // namespace Tessary
