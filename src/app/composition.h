#pragma once

namespace Quillory {

// Installs the factory through which EngineSystem::Init makes the package-backed resource
// manager and the file manager. The file manager hands every set of indices it installs on to
// the engine's resource manager of the moment. Call once at start, before EngineSystem::Init.
void InstallManagerFactory();

}  // namespace Quillory
