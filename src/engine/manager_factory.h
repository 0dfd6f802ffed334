#pragma once

#include <memory>

namespace Tessary {

class BaseResourceManager;
class EngineSystem;
class FileManager;

// Makes the managers the engine system owns but a higher layer defines (the package-backed
// resource manager and the file manager). The composition root installs one at start; without
// one, EngineSystem::Init makes only the task manager.
class ManagerFactory {
 public:
  virtual ~ManagerFactory() = default;

  // A new resource manager, already initialised with the engine.
  virtual std::shared_ptr<BaseResourceManager> CreateResourceManager(EngineSystem& engine) = 0;
  // A new file manager, already initialised with the engine.
  virtual std::shared_ptr<FileManager> CreateFileManager(EngineSystem& engine) = 0;

  // The installed factory, or null. Main thread only.
  static ManagerFactory* Current();
  // Installs the factory (null removes it).
  static void SetCurrent(std::shared_ptr<ManagerFactory> factory);
};

}  // namespace Tessary
